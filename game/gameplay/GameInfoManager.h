#pragma once

#include <memory>
#include <string_view>

#include "engine/services/RuntimePlatform.h"
#include "game/gameplay/QB_GameInfo.h"

namespace Norvane {

/// The mod loader: appends one unlocked map per mod folder of the user's "Mods" folder (in the
/// persistent data folder) to a catalogue copy. Stateless; every call reads the folder afresh.
///
/// A mod is a direct subfolder holding "mod.xml" (see ModDescriptor) and the content bundle
/// "AssetBundles/<platform>/mod.velmo3d" with the objects "MapPreview" (sprite), "ReflectionProbe"
/// (texture) and "MapPrefab" (template); an object the bundle lacks leaves its field empty. The
/// folder is outside input: nothing in it is ever followed through a symbolic link, every path
/// stays under "Mods", readers cap sizes and load no DTD, and nothing is written but the "Mods"
/// folder itself. A subfolder without "mod.xml" is skipped silently; every other broken mod is
/// skipped with one log line and the rest still load.
///
/// What the mods folder may take, whatever it holds (see ModLimits): at most `maxMods` mods are
/// loaded (the folders after them, in name order, are left with one line); an image (preview or
/// reflection probe) of more than `maxImagePixels` is not decoded; once the mods' decoded images
/// reach `imageBudgetPixels` in total the remaining mods load without images, and once the bundles
/// read reach `bundleBudgetBytes` the remaining mods are skipped; each with one line naming the mod.
/// Image sizes are read from the PNG header before anything is decoded.
struct ModLimits {
  /// Mods loaded per listing.
  int maxMods = 256;
  /// Largest mod image decoded: 1024 x 1024 pixels (4 MB of RGBA).
  long long maxImagePixels = 1024LL * 1024;
  /// All mods' decoded images together: 32M pixels (128 MB of RGBA).
  long long imageBudgetPixels = 32LL * 1024 * 1024;
  /// All mods' bundle files read together: 512 MB.
  unsigned long long bundleBudgetBytes = 512ULL * 1024 * 1024;
};

class GameInfoManager {
 public:
  static constexpr const char* kModsFolder = "Mods";
  static constexpr const char* kBundlesFolder = "AssetBundles";
  static constexpr const char* kBundleFile = "mod.velmo3d";
  /// The identifier every mod map carries.
  static constexpr const char* kModMapId = "00000000-0000-0000-0000-000000000000";

  /// Extends `modded` (a fresh copy of the caller's catalogue) in place and returns it: its name
  /// becomes "With Mods" and each loaded mod's map is appended after the maps it holds. When the
  /// "Mods" folder cannot be made or listed, that is logged and no map is added.
  static std::shared_ptr<QB_GameInfo> LoadMods(std::shared_ptr<QB_GameInfo> modded,
                                               const ModLimits& limits = {});

  /// The bundle folder of a platform: "Android" on Android, "StandaloneWindows" everywhere else.
  static std::string_view PlatformFolder(engine::RuntimePlatform platform);
};

}  // namespace Norvane
