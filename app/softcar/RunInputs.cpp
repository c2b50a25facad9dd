/*
 * Reads the files named on the command line through one shared, size-limited reader, then hands
 * the text to the engine's parser for its kind. Preferences take two steps: the document is
 * checked and returned as text, and that text is later passed to the seeding function, which does
 * not check it again.
 */
#include "app/softcar/RunInputs.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/ApplicationInfo.h"
#include "engine/services/FileIo.h"
#include "engine/services/PreferenceStore.h"

namespace softcar {

std::optional<std::string> RunInputs::Read(const std::filesystem::path& file, const char* what) {
  std::string text;
  const std::error_code ec = engine::file_io::ReadRegularFile(file, text, kMaxBytes);
  if (!ec) return text;
  std::string why = ec.message();
  // These two codes get their own wording because the system's generic messages would not tell the
  // user which rule the file broke.
  if (ec == std::errc::invalid_argument) why = "not a regular file";
  if (ec == std::errc::file_too_large) why = fmt::format("larger than {} bytes", kMaxBytes);
  engine::Log::Error("{} \"{}\": cannot be read ({})", what, file.string(), why);
  return std::nullopt;
}

std::optional<engine::ScriptedInput> RunInputs::ReadInputScript(const std::filesystem::path& file) {
  const std::optional<std::string> text = Read(file, "Input script");
  if (!text) return std::nullopt;
  return engine::ScriptedInput::Parse(*text, file.string());
}

std::optional<std::string> RunInputs::ReadPreferences(const std::filesystem::path& file) {
  std::optional<std::string> text = Read(file, "Preferences file");
  if (!text) return std::nullopt;
  std::string problem;
  // The parse serves only as a test. The text is returned as it was read, so seeding stores the
  // file's own bytes and not a reformatted document.
  if (!engine::PreferenceStore::ParseDocument(*text, problem)) {
    engine::Log::Error("Preferences file \"{}\": not a preference store document ({})", file.string(), problem);
    return std::nullopt;
  }
  return text;
}

bool RunInputs::SeedPreferences(const std::filesystem::path& dataDir, const std::string& document) {
  const auto folder = engine::ApplicationInfo::PreparePersistentDataPath(dataDir);
  if (!folder) return false;  // logged
  // Takes the name from the application module's constant, so the seeded file and the module's own
  // file name cannot drift apart.
  const std::filesystem::path target = *folder / engine::ApplicationModule::kPreferencesFile;
  if (const std::error_code ec = engine::file_io::WriteFileAtomic(target, document)) {
    engine::Log::Error("Cannot seed the preferences into \"{}\": {}", target.string(), ec.message());
    return false;
  }
  engine::Log::Info("Preferences seeded into {}", target.string());
  return true;
}

}  // namespace softcar
