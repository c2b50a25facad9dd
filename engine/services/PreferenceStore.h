#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Key-value store of the player's preferences: 32-bit ints, 32-bit floats and strings by key.
///
/// The store lives in one JSON file whose object maps each key to a typed entry, e.g.
/// `{"Graph": {"int": 1}, "soundVolume": {"float": 0.5}, "CurrentCarColor": {"string": "0:0:0"}}`,
/// so an int stays an int and a float a float across a reload. Non-finite floats are kept as the
/// strings "NaN", "Infinity" and "-Infinity" inside a float entry (JSON has no such numbers).
///
/// The file is read once, at construction (after removing temporary files that an interrupted save
/// left beside it). A file that was read and is not such a document is renamed aside to
/// "<name>.corrupt-<UTC time>" (never deleted), reported with one warning line, and the store
/// starts empty. A file that cannot be read at all (no permission, not a regular file, larger than
/// kMaxFileBytes) is left untouched with one warning: the store starts empty and Save refuses to
/// write over it for the store's whole life. Changes stay in memory until Save(), which writes a
/// temporary file in the same folder and renames it over the target; nothing is saved behind the
/// caller's back.
/// Reading a key as another type than it holds gives the default. Main thread only.
class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

  explicit PreferenceStore(std::filesystem::path file);

  /// Reads the text of a store file: its entries, or none with `problem` set to what is wrong
  /// ("not valid JSON", "entry \"Graph\" is not one typed value", ...).
  static std::optional<Values> ParseDocument(std::string_view text, std::string& problem);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes every entry to the file (creating its folder when needed). A failure is logged as an
  /// error and returns false; the entries stay in memory. Refused (false, one warning the first
  /// time) when the file could not be read at start.
  bool Save() const;

  const std::filesystem::path& Path() const { return file_; }
  /// Every entry, by key.
  const Values& values() const { return values_; }

 private:
  void Load();
  void RemoveStaleTemporaries() const;
  void SetAside(std::string_view reason) const;
  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  std::filesystem::path file_;
  Values values_;
  bool unreadable_ = false;
  mutable bool saveRefusalLogged_ = false;
};

}  // namespace engine
