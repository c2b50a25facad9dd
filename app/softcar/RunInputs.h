#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/ScriptedInput.h"

namespace softcar {

/// The files a run reads before it starts (`--input`, `--preferences`), read whole and checked
/// strictly, so that a run never starts on input it cannot use: each must be a regular file (no
/// FIFO, device or folder) of at most kMaxBytes. Every failure is one error line naming the file
/// and what is wrong; the runner then exits with status 2.
class RunInputs {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;  // 4 MiB

  /// The scripted input of `file`; none when it cannot be read or holds an unreadable event.
  static std::optional<engine::ScriptedInput> ReadInputScript(const std::filesystem::path& file);
  /// The text of a preference store document; none when it is not one.
  static std::optional<std::string> ReadPreferences(const std::filesystem::path& file);
  /// Copies a checked store document into the persistent data folder (`dataDir` resolved as the
  /// application does) as its "preferences.json", atomically; false after an error line.
  static bool SeedPreferences(const std::filesystem::path& dataDir, const std::string& document);

 private:
  static std::optional<std::string> Read(const std::filesystem::path& file, const char* what);
};

}  // namespace softcar
