/*
 * Builds one runtime's application facts and preference store on a single data folder, and
 * forwards the static Application and PlayerPrefs calls to them. Each static call looks up the
 * current runtime anew, so the same call reaches another store once another runtime is current.
 * Nothing is cached or converted on the way.
 */
#include "engine/services/Application.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::filesystem::path DataFolder(const Runtime& runtime) {
  const auto& configured = runtime.options().dataFolder;
  // When the folder can't be made, the error is already logged and the plain resolved path is
  // used, so the module still gets a path and construction goes on.
  if (auto prepared = ApplicationInfo::PreparePersistentDataPath(configured)) return *prepared;
  return ApplicationInfo::ResolvePersistentDataPath(configured);
}

ApplicationModule& Current() { return Runtime::Current().Module<ApplicationModule>(); }

}  // namespace

// info_ has to stay declared before preferences_: members are built in declaration order, and the
// preferences path is read from info_.
ApplicationModule::ApplicationModule(Runtime& runtime)
    : info_(DataFolder(runtime)), preferences_(info_.PersistentDataPath() / kPreferencesFile) {}

std::filesystem::path Application::persistentDataPath() { return Current().info().PersistentDataPath(); }
RuntimePlatform Application::platform() { return Current().info().GetPlatform(); }
SystemLanguage Application::systemLanguage() { return Current().info().GetSystemLanguage(); }
bool Application::OpenURL(std::string_view url) { return Current().info().OpenURL(url); }
// This only raises a flag, so the call returns and the code after it still runs.
void Application::Quit() { Current().info().RequestQuit(); }
bool Application::isPlaying() { return Current().info().IsPlaying(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Current().preferences().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Current().preferences().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().preferences().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Current().preferences().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().preferences().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Current().preferences().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Current().preferences().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().preferences().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().preferences().DeleteAll(); }
bool PlayerPrefs::Save() { return Current().preferences().Save(); }

}  // namespace engine
