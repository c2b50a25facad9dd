/*
 * Resolves relative truss paths to loaded assets and maps assets back to their paths. Load asks
 * the cache, then checks the path, searches the two folders and hands the result to Register,
 * which fills both maps. byPath_ shares ownership, so a truss stays alive as long as its entry
 * does.
 */
#include "game/authoring/TrussLibrary.h"

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/TrussFile.h"

namespace fs = std::filesystem;

TrussLibrary::TrussLibrary(fs::path contentRoot, fs::path dataFolder)
    : contentRoot_(std::move(contentRoot)), dataFolder_(std::move(dataFolder)) {}

std::shared_ptr<TrussLibrary> TrussLibrary::ForCurrentRuntime() {
  const engine::Runtime* runtime = engine::Runtime::TryCurrent();
  fs::path content = runtime ? runtime->options().contentRoot : fs::path("content");
  // An empty option counts as not set and gets the same default as a missing runtime.
  if (content.empty()) content = "content";
  fs::path data = runtime ? runtime->options().dataFolder : fs::path();
  if (data.empty()) data = engine::Application::persistentDataPath();
  return std::make_shared<TrussLibrary>(std::move(content), std::move(data));
}

std::string TrussLibrary::CheckPath(std::string_view path) {
  if (path.empty()) return "empty truss path";
  const fs::path p(path);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
    return "truss path \"" + std::string(path) + "\" is absolute";
  // Components are compared whole, so "a..b/c" passes while "a/../b" is refused.
  for (const fs::path& part : p) {
    if (part == "..") return "truss path \"" + std::string(path) + "\" leaves its folder";
  }
  return {};
}

std::shared_ptr<OvTruss> TrussLibrary::Load(std::string_view path, std::string& error) {
  // A hit leaves `error` as the caller passed it, so the returned pointer, not the text, tells
  // success.
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  error = CheckPath(path);
  if (!error.empty()) return nullptr;
  std::error_code ec;
  fs::path file = contentRoot_ / fs::path(path);
  // The overload with an error code makes a failed lookup give false instead of throwing.
  if (!fs::is_regular_file(file, ec)) file = dataFolder_ / "trusses" / fs::path(path);
  if (!fs::is_regular_file(file, ec)) {
    error =
        "truss \"" + std::string(path) + "\" not found under the content folder or the data folder's trusses";
    return nullptr;
  }
  std::shared_ptr<OvTruss> truss = LoadTrussFile(file, path);
  if (!truss) {
    error = "truss \"" + std::string(path) + "\" is not a usable truss file";
    return nullptr;
  }
  Register(truss, std::string(path));
  return truss;
}

void TrussLibrary::Register(const std::shared_ptr<OvTruss>& truss, std::string path) {
  if (!truss) return;
  // `path` is copied here before the next line moves it; in the other order a moved-from string
  // would be stored. A truss registered under two paths loads by both, and PathOf gives the later
  // one.
  pathOf_[truss.get()] = path;
  byPath_[std::move(path)] = truss;
}

std::string TrussLibrary::PathOf(const OvTruss& truss) const {
  const auto it = pathOf_.find(&truss);
  return it == pathOf_.end() ? std::string() : it->second;
}
