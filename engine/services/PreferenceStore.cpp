/*
 * Keeps typed preferences in memory and mirrors them to one JSON file. Construction loads the file
 * once; after that the getters and setters touch only the map, and changes reach the disk when
 * Save is called. Loading tells two failures apart: a file that cannot be read is left alone and
 * blocks saving for the life of the store, while one that was read but makes no sense is renamed
 * so that a fresh file can take its place. Each entry is an object with a single member whose name
 * gives the type.
 */
#include "engine/services/PreferenceStore.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/FileIo.h"

namespace engine {
namespace {

using nlohmann::json;

// These names are part of the file format, shared by ParseDocument and Save. Renaming one makes
// existing files unusable on the next load.
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";
constexpr std::string_view kString = "string";

/// The JSON form of a float: the shortest decimal that reads back the same float when it exists as
/// a double that also casts back exactly, else the float's exact double value.
json FloatToJson(float value) {
  // JSON has no number for NaN or the infinities, so they are stored as words that FloatFromJson
  // turns back.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  const auto read = std::from_chars(text, written.ptr, shortest);
  // Keeps the file readable: 0.1f is stored as 0.1 instead of the long expansion of its exact
  // value. The cast back proves that the detour through double loses nothing.
  if (read.ec == std::errc{} && static_cast<float>(shortest) == value) return shortest;
  return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const json& entry) {
  if (entry.is_number()) {
    const double value = entry.get<double>();
    // Checked before the cast, since converting a double beyond float range is undefined. A number
    // written without a fraction is accepted too.
    const bool fits = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
    if (fits) return static_cast<float>(value);
    return std::nullopt;
  }
  if (entry.is_string()) {
    const std::string& word = entry.get_ref<const std::string&>();
    if (word == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (word == "Infinity") return std::numeric_limits<float>::infinity();
    if (word == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

std::optional<int> IntFromJson(const json& entry) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // The parser stores non-negative integers as unsigned and negative ones as signed. The unsigned
  // test comes first because is_number_integer is true for both. A number with a fraction part,
  // even 1.0, matches neither and gives none.
  if (entry.is_number_unsigned()) {
    const auto value = entry.get<std::uint64_t>();
    if (value <= static_cast<std::uint64_t>(kMax)) return static_cast<int>(value);
  } else if (entry.is_number_integer()) {
    const auto value = entry.get<std::int64_t>();
    if (value >= kMin && value <= kMax) return static_cast<int>(value);
  }
  return std::nullopt;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  // Fills the local struct, unlike gmtime, which returns shared static storage.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

// Runs at load, before the file is read. Failures are ignored: a leftover file does not affect the
// preferences themselves.
void PreferenceStore::RemoveStaleTemporaries() const {
  // An interrupted save leaves ".<name>.tmp-<pid>-<n>" beside the file (see WriteFileAtomic).
  std::string prefix(1, '.');
  prefix += file_.filename().string();
  prefix += ".tmp-";
  std::error_code ec;
  const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    // For a file named prefs.json the prefix is ".prefs.json.tmp-". The type is taken without
    // following links, so a link or folder with a matching name stays.
    if (name.starts_with(prefix) && it->symlink_status(typeError).type() == std::filesystem::file_type::regular) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

void PreferenceStore::Load() {
  RemoveStaleTemporaries();
  std::error_code ec;
  // The link itself is examined, so a dangling link counts as present. It then fails to read and
  // is protected like any unreadable file, instead of passing for a first run.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;  // first run

  std::string text;
  if (const std::error_code readError = file_io::ReadFile(file_, text, kMaxFileBytes)) {
    // A file that could not be read may still be good (a permission, a FIFO, a passing fault):
    // it is left where it is, and this run never saves over it.
    unreadable_ = true;
    Log::Warning("Preferences file \"{}\" cannot be read ({}); it is left untouched, this run starts with "
                 "default preferences and does not save them",
                 file_.string(), readError.message());
    return;
  }
  std::string problem;
  // The map is replaced only by a fully parsed document; otherwise it stays empty and problem
  // holds the reason for the log.
  if (auto loaded = ParseDocument(text, problem)) {
    values_ = std::move(*loaded);
  } else {
    SetAside(problem);
  }
}

// All or nothing: one bad entry rejects the whole document, so the file is set aside complete
// instead of losing that entry at the next save. A valid document looks like {"volume": {"float":
// 0.5}}.
std::optional<PreferenceStore::Values> PreferenceStore::ParseDocument(std::string_view text, std::string& problem) {
  const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    problem = "not valid JSON";
    return std::nullopt;
  }
  if (!document.is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  Values loaded;
  for (const auto& [key, entry] : document.items()) {
    if (!entry.is_object() || entry.size() != 1) {
      problem = "entry \"" + key + "\" is not one typed value";
      return std::nullopt;
    }
    const auto first = entry.begin();
    const std::string& type = first.key();
    const json& raw = first.value();
    // Stays empty for an unknown type name, a value of the wrong kind or a number out of range,
    // all of which end in the same error below.
    std::optional<Value> value;
    if (type == kInt) {
      if (const auto v = IntFromJson(raw)) value = *v;
    } else if (type == kFloat) {
      if (const auto v = FloatFromJson(raw)) value = *v;
    } else if (type == kString && raw.is_string()) {
      value = raw.get<std::string>();
    }
    if (!value) {
      problem = "entry \"" + key + "\" has an unusable " + type + " value";
      return std::nullopt;
    }
    loaded.emplace(key, std::move(*value));
  }
  return loaded;
}

void PreferenceStore::SetAside(std::string_view reason) const {
  const std::string base = file_.filename().string() + ".corrupt-" + UtcStamp();
  std::filesystem::path aside = file_.parent_path() / base;
  std::error_code ec;
  // Rename would overwrite an existing file, so a name already taken within the same second gets
  // -2, -3 and so on. Links are not followed, so even a dangling one counts as taken.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
    aside = file_.parent_path() / (base + "-" + std::to_string(n));
  }
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    Log::Warning(
        "Preferences file \"{}\" is unusable ({}) and could not be moved aside ({}); starting with empty "
        "preferences",
        file_.string(), reason, ec.message());
    return;
  }
  Log::Warning("Preferences file \"{}\" is unusable ({}); kept as \"{}\", starting with empty preferences",
               file_.string(), reason, aside.filename().string());
}

bool PreferenceStore::Save() const {
  // The file on disk may hold good preferences that this run never saw; writing the map would
  // destroy them.
  if (unreadable_) {
    // Saving may be tried many times in a run, so the refusal is logged once.
    if (!saveRefusalLogged_) {
      saveRefusalLogged_ = true;
      Log::Warning("Preferences are not saved: \"{}\" could not be read at start and is kept as it is",
                   file_.string());
    }
    return false;
  }
  json document = json::object();
  for (const auto& [key, value] : values_) {
    json entry = json::object();
    // The stored alternative decides the type name, so a value comes back with the type it was set
    // with.
    if (const int* i = std::get_if<int>(&value)) {
      entry[kInt] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      entry[kFloat] = FloatToJson(*f);
    } else {
      entry[kString] = std::get<std::string>(value);
    }
    document[key] = std::move(entry);
  }
  std::string text;
  try {
    // Strings set by the game may hold bytes that are not UTF-8: those are replaced, not fatal.
    text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  } catch (const std::exception& e) {
    Log::Error("Cannot save the preferences to \"{}\": {}", file_.string(), e.what());
    return false;
  }
  std::error_code ec;
  // WriteFileAtomic needs an existing folder. A bare file name has no parent and is written to the
  // current folder.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) {
    Log::Error("Cannot save the preferences to \"{}\": {}", file_.string(), ec.message());
    return false;
  }
  if (const std::error_code writeError = file_io::WriteFileAtomic(file_, text)) {
    Log::Error("Cannot save the preferences to \"{}\": {}", file_.string(), writeError.message());
    return false;
  }
  return true;
}

// Null means the key is missing. The pointer refers into the map, so use it before the map is
// changed.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* v = Find(key);
  // Types are not converted: a key stored as a float gives the default here, just as a missing key
  // does. The other getters work the same way.
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  // Returns a copy, so the text outlives later changes to the store.
  return s ? *s : std::string(defaultValue);
}

// An existing value is replaced together with its type, so setting a string over an int makes
// GetInt fall back to its default. The key is copied only for a new entry.
void PreferenceStore::Set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  // The text is copied into the store, so the caller's buffer need not outlive the call.
  Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  // True for a value of any type, so a typed getter may still return its default.
  return Find(key) != nullptr;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  // Deleting a missing key does nothing.
  if (it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() {
  // The file keeps its old entries until the next Save, which then writes an empty object.
  values_.clear();
}

}  // namespace engine
