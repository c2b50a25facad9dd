#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Reads one small settings document of a local service stand-in (`content/config/<name>` or
/// `<data>/<name>`): a JSON object whose fields are checked one by one by `readField`. A missing
/// file is no settings at all; a file that is not a regular file, is larger than 64 KiB, does not
/// parse, or holds a field that `readField` refuses gets one warning naming the file and (for a
/// field) the field, and is ignored whole, so the defaults or the earlier file stand.
/// `readField` returns false for an unknown field or a value outside its range; it must not
/// apply anything until every field was read (the caller collects into a copy).
bool ReadServiceSettingsFile(const std::filesystem::path& file,
                             const std::function<bool(std::string_view field, const nlohmann::json& value)>& readField);

/// A duration field of those documents: a finite number of seconds in 0..60.
std::optional<float> SettingsSeconds(const nlohmann::json& value);

}  // namespace engine
