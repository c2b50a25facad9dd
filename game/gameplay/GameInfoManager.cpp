#include "game/gameplay/GameInfoManager.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/content/ContentBundle.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Application.h"
#include "engine/services/Files.h"
#include "engine/services/XmlDocument.h"
#include "game/gameplay/ModDescriptor.h"

namespace Norvane {

namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::Log;

/// What is at `path` itself: a symbolic link is reported as a link, never followed.
fs::file_type KindOf(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type();
}

/// Whether `path`, taken literally, names something inside `root`.
bool StaysUnder(const fs::path& root, const fs::path& path) {
  const fs::path relative = path.lexically_normal().lexically_relative(root.lexically_normal());
  if (relative.empty() || relative.is_absolute()) return false;
  for (const fs::path& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

/// Why `path` is not a `wanted` (a real folder or plain file, never a link), or empty when it is.
std::string RefusalOf(const fs::path& path, fs::file_type wanted, std::string_view label) {
  const fs::file_type kind = KindOf(path);
  if (kind == wanted) return {};
  if (kind == fs::file_type::not_found) return fmt::format("it has no {}", label);
  if (kind == fs::file_type::symlink) return fmt::format("{} is a symbolic link", label);
  return fmt::format("{} is not a {}", label, wanted == fs::file_type::directory ? "folder" : "plain file");
}

/// The named object of the bundle, or null when the bundle does not hold it.
template <class T>
std::shared_ptr<T> LoadIfPresent(engine::ContentBundle& bundle, std::string_view objectName) {
  return bundle.Contains(objectName) ? bundle.LoadAsset<T>(objectName) : nullptr;
}

/// What the mods of one listing may still take: decoded image pixels and bundle bytes read.
struct ModBudget {
  explicit ModBudget(const ModLimits& limits)
      : limits(limits), imagePixels(limits.imageBudgetPixels), bundleBytes(limits.bundleBudgetBytes) {}
  const ModLimits& limits;
  long long imagePixels;
  std::uintmax_t bundleBytes;
};

/// One mod folder of the root. A folder without a descriptor gives none silently; every other
/// failure gives none after exactly one log line (the readers' own line when they refuse a file,
/// which names it).
class ModFolder {
 public:
  ModFolder(fs::path root, fs::path folder, std::string_view platformFolder, ModBudget& budget)
      : root_(std::move(root)), folder_(std::move(folder)), platformFolder_(platformFolder), budget_(budget) {}

  std::optional<MapInfo> Load() const {
    const fs::path descriptor = Files::PathCombine(folder_, ModDescriptor::kFileName);
    if (KindOf(descriptor) == fs::file_type::not_found) return std::nullopt;
    if (const std::string refusal = RefusalOf(descriptor, fs::file_type::regular, ModDescriptor::kFileName);
        !refusal.empty()) {
      return Skip(refusal);
    }
    if (!StaysUnder(root_, descriptor)) return Skip("mod.xml lies outside the mods folder");

    engine::XmlDocument document;
    if (!document.Load(descriptor)) return std::nullopt;
    const std::optional<std::string> name = ModDescriptor::ReadName(document);
    if (!name) return Skip("mod.xml has no mod/info/modName element");

    MapInfo map;
    map.isUnlocked = true;
    map.mapId = GameInfoManager::kModMapId;
    map.name = ModDescriptor::DisplayName(*name);

    const fs::path bundles = Files::PathCombine(folder_, GameInfoManager::kBundlesFolder);
    const fs::path platform = Files::PathCombine(bundles, platformFolder_);
    const fs::path bundleFile = Files::PathCombine(platform, GameInfoManager::kBundleFile);
    const std::string platformLabel = fmt::format("{}/{}", GameInfoManager::kBundlesFolder, platformFolder_);
    struct Step {
      const fs::path& path;
      fs::file_type wanted;
      std::string label;
    };
    const Step steps[] = {
        {bundles, fs::file_type::directory, GameInfoManager::kBundlesFolder},
        {platform, fs::file_type::directory, platformLabel},
        {bundleFile, fs::file_type::regular,
         fmt::format("{}/{}", platformLabel, GameInfoManager::kBundleFile)},
    };
    for (const Step& step : steps) {
      if (const std::string refusal = RefusalOf(step.path, step.wanted, step.label); !refusal.empty()) {
        return Skip(refusal);
      }
    }
    if (!StaysUnder(root_, bundleFile)) return Skip("its bundle lies outside the mods folder");
    std::error_code ec;
    const std::uintmax_t bundleSize = fs::file_size(bundleFile, ec);
    if (ec) return Skip("its bundle cannot be read");
    if (bundleSize > budget_.bundleBytes) {
      return Skip(fmt::format("the mods' bundles together exceed {} bytes", budget_.limits.bundleBudgetBytes));
    }
    budget_.bundleBytes -= bundleSize;

    const std::unique_ptr<engine::ContentBundle> bundle = engine::ContentBundle::LoadFromFile(bundleFile);
    if (!bundle) return std::nullopt;
    if (ImageFits(*bundle, "MapPreview")) map.mapPreview = LoadIfPresent<engine::Sprite>(*bundle, "MapPreview");
    if (ImageFits(*bundle, "ReflectionProbe"))
      map.reflectionProbe = LoadIfPresent<engine::Texture2D>(*bundle, "ReflectionProbe");
    map.mapTemplate = LoadIfPresent<engine::Template>(*bundle, "MapPrefab");
    // Closing keeps the loaded objects, so the next scene can open the same file again.
    bundle->Unload(false);
    return map;
  }

 private:
  /// Whether the bundle's image `objectName` may be decoded (it is taken from the budget then); an
  /// object that is no PNG file is left to the loader, which refuses it with its own line.
  bool ImageFits(const engine::ContentBundle& bundle, std::string_view objectName) const {
    int width = 0;
    int height = 0;
    if (!bundle.ImageSize(objectName, width, height)) return true;
    const long long pixels = static_cast<long long>(width) * height;
    if (pixels > budget_.limits.maxImagePixels) {
      Log::Warning("Mod {:?}: {} is not loaded: {}x{} pixels is more than a mod image may have ({})",
                   folder_.filename().string(), objectName, width, height, budget_.limits.maxImagePixels);
      return false;
    }
    if (pixels > budget_.imagePixels) {
      Log::Warning("Mod {:?}: {} is not loaded: the mods' images together exceed {} pixels",
                   folder_.filename().string(), objectName, budget_.limits.imageBudgetPixels);
      return false;
    }
    budget_.imagePixels -= pixels;
    return true;
  }

  std::nullopt_t Skip(std::string_view reason) const {
    // The folder name is the user's; quoted with escapes so that it cannot forge log lines.
    Log::Warning("Mod {:?} skipped: {}", folder_.filename().string(), reason);
    return std::nullopt;
  }

  fs::path root_;
  fs::path folder_;
  std::string_view platformFolder_;
  ModBudget& budget_;
};

/// The "Mods" folder, made when missing; none (logged) when there is no usable one.
std::optional<fs::path> PrepareModsFolder() {
  std::error_code ec;
  const fs::path given = engine::Application::persistentDataPath();
  const fs::path data = given.empty() ? fs::path() : fs::absolute(given, ec);
  if (data.empty() || ec) {
    Log::Error("Mods are not loaded: no persistent data folder");
    return std::nullopt;
  }
  const fs::path root = Files::PathCombine(data, GameInfoManager::kModsFolder);
  if (KindOf(root) == fs::file_type::symlink) {
    Log::Error("Mods are not loaded: \"{}\" is a symbolic link", root.string());
    return std::nullopt;
  }
  if (!Files::DirectoryExists(root) && !Files::CreateDirectory(root)) return std::nullopt;
  return root;
}

}  // namespace

std::string_view GameInfoManager::PlatformFolder(engine::RuntimePlatform platform) {
  return platform == engine::RuntimePlatform::Android ? "Android" : "StandaloneWindows";
}

std::shared_ptr<QB_GameInfo> GameInfoManager::LoadMods(std::shared_ptr<QB_GameInfo> modded,
                                                       const ModLimits& limits) {
  if (!modded) {
    Log::Error("Mods are not loaded: no catalogue was given");
    return modded;
  }
  modded->SetName("With Mods");
  const std::optional<fs::path> root = PrepareModsFolder();
  if (!root) return modded;

  const std::string_view platform = PlatformFolder(engine::Application::platform());
  ModBudget budget(limits);
  int loaded = 0;
  // Listing never follows a link and lists folders only; a listing failure is logged there.
  const std::vector<fs::path> folders = Files::GetDirectories(*root);
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (loaded >= limits.maxMods) {
      Log::Warning("Mods: only the first {} are loaded; {} more folders from {:?} on are not looked at",
                   limits.maxMods, folders.size() - i, folders[i].filename().string());
      break;
    }
    std::optional<MapInfo> map = ModFolder(*root, folders[i], platform, budget).Load();
    if (!map) continue;
    modded->mapInfos.push_back(std::move(*map));
    ++loaded;
    Log::Info("Mod Loaded");
  }
  return modded;
}

}  // namespace Norvane
