#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/RuntimeModule.h"
#include "engine/services/ApplicationInfo.h"
#include "engine/services/PreferenceStore.h"

namespace engine {

class Runtime;

/// The application facts and the preference store of one runtime. The data folder comes from the
/// runtime's options (tests give a temporary one), else the usual resolution (--data-dir,
/// SOFTCAR_DATA_DIR, XDG data home); preferences live in "preferences.json" inside it.
class ApplicationModule final : public RuntimeModule {
 public:
  static constexpr const char* kPreferencesFile = "preferences.json";

  explicit ApplicationModule(Runtime& runtime);

  ApplicationInfo& info() { return info_; }
  PreferenceStore& preferences() { return preferences_; }

 private:
  ApplicationInfo info_;
  PreferenceStore preferences_;
};

/// Static facade over the current runtime's application facts.
class Application {
 public:
  static std::filesystem::path persistentDataPath();
  static RuntimePlatform platform();
  static SystemLanguage systemLanguage();
  static bool OpenURL(std::string_view url);
  static void Quit();
  static bool isPlaying();
};

/// Static facade over the current runtime's preference store. Writes reach the file only on Save.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
};

}  // namespace engine
