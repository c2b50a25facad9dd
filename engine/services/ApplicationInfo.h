#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/RuntimePlatform.h"
#include "engine/services/SystemLanguage.h"

namespace engine {

/// Facts and requests about the running application: its persistent data folder, the platform, the
/// system language, opening a URL, quitting, and whether the game is playing.
///
/// One instance belongs to each runtime; it holds no global state. The persistent folder comes
/// from the caller (see ResolvePersistentDataPath); platform and language start from the build and
/// the environment and may be overridden (tests exercise other platforms that way).
class ApplicationInfo {
 public:
  /// Receives the URLs that OpenURL accepted, instead of launching a program.
  using UrlHandler = std::function<void(const std::string& url)>;

  explicit ApplicationInfo(std::filesystem::path persistentDataPath);

  /// The folder for the player's data (preferences, mods). Not created by this class.
  const std::filesystem::path& PersistentDataPath() const { return persistentDataPath_; }

  RuntimePlatform GetPlatform() const { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

  SystemLanguage GetSystemLanguage() const { return systemLanguage_; }
  void SetSystemLanguage(SystemLanguage language) { systemLanguage_ = language; }

  /// Asks the desktop to open an http:// or https:// URL (a browser). Any other text is refused
  /// with a warning line and false. The URL goes to "xdg-open" as a single argument of a separate
  /// process, never through a shell; with a handler set, the handler gets it instead. Every
  /// accepted URL is kept in `openedUrls()` (the run report lists them).
  bool OpenURL(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  /// Replaces launching with `handler` (headless runs and tests); an empty handler restores it.
  void SetOpenUrlHandler(UrlHandler handler) { urlHandler_ = std::move(handler); }
  /// Whether OpenURL would accept the text: http or https (any letter case), a host part, no spaces
  /// or control characters.
  static bool IsOpenableUrl(std::string_view url);

  /// Asks the main loop to end at the end of the current frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  /// Whether the game is running (true for the player; tools that only edit assets clear it).
  bool IsPlaying() const { return playing_; }
  void SetPlaying(bool playing) { playing_ = playing; }

  /// The persistent data folder: `overridePath` when given (the --data-dir flag), else
  /// $SOFTCAR_DATA_DIR, else $XDG_DATA_HOME/softcar (an absolute XDG_DATA_HOME only), else
  /// ~/.local/share/softcar. Empty variables count as unset. Nothing is created.
  static std::filesystem::path ResolvePersistentDataPath(const std::filesystem::path& overridePath = {});
  /// Resolves the folder as above and creates it; none (with an error line) when it cannot be made.
  static std::optional<std::filesystem::path> PreparePersistentDataPath(
      const std::filesystem::path& overridePath = {});

 private:
  std::filesystem::path persistentDataPath_;
  RuntimePlatform platform_ = CurrentRuntimePlatform();
  SystemLanguage systemLanguage_;
  UrlHandler urlHandler_;
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
  bool playing_ = true;
};

}  // namespace engine
