/*
 * Loads a small JSON settings file as a whole or not at all: the file is checked, read and parsed,
 * then its fields go one by one to the caller's callback, for which a helper range-checks
 * durations.
 */
#include "engine/services/ServiceSettingsFile.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/FileIo.h"

namespace engine {

namespace {
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
}

bool ReadServiceSettingsFile(const std::filesystem::path& file,
                             const std::function<bool(std::string_view, const nlohmann::json&)>& readField) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // A missing file is normal, so nothing is logged.
  if (ec || status.type() == std::filesystem::file_type::not_found) return false;
  if (status.type() != std::filesystem::file_type::regular) {
    Log::Warning("Settings file {} is not a regular file; its settings are ignored", file.string());
    return false;
  }
  std::string text;
  if (const auto error = file_io::ReadFile(file, text, kMaxSettingsBytes)) {
    Log::Warning("Settings file {} cannot be read ({}); its settings are ignored", file.string(), error.message());
    return false;
  }
  // With exceptions turned off, bad JSON yields a discarded value, which is no object and so fails
  // the next test too.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    Log::Warning("Settings file {} is not a JSON object; its settings are ignored", file.string());
    return false;
  }
  for (const auto& [field, value] : document.items()) {
    // Fields before a refused one have already reached the callback, so on false the caller must
    // drop what it collected.
    if (!readField(field, value)) {
      Log::Warning("Settings file {}: field \"{}\" is unknown or out of range; the file's settings are ignored",
                   file.string(), field);
      return false;
    }
  }
  return true;
}

std::optional<float> SettingsSeconds(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double seconds = value.get<double>();
  // Both ends pass: 60 is accepted, 60.5 refused.
  if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 60.0) return std::nullopt;
  return static_cast<float>(seconds);
}

}  // namespace engine
