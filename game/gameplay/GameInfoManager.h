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
  static std::shared_ptr<QB_GameInfo> LoadMods(std::shared_ptr<QB_GameInfo> modded);

  /// The bundle folder of a platform: "Android" on Android, "StandaloneWindows" everywhere else.
  static std::string_view PlatformFolder(engine::RuntimePlatform platform);
};

}  // namespace Norvane
