#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A culture's number conventions: decimal and group separators, with the number texts the game
/// writes and reads (see engine/services/NumberText.h for the exact formats).
///
/// `Culture::Current()` is a documented process-wide setting (thread-safe), taken on first use from
/// the locale environment (LC_ALL, else LC_NUMERIC, else LANG) and replaced by SetCurrent. The C
/// library's locale is never used: texts are built and read with std::to_chars / std::from_chars.
class Culture {
 public:
  /// The invariant culture: '.' decimal, ',' group.
  Culture();

  static Culture Invariant() { return Culture(); }
  /// The culture of a locale name: "ru_RU.UTF-8" (',' decimal), "en_US" ('.'), "de-DE" (','), ...;
  /// "C", "POSIX", empty and unknown languages give the invariant culture.
  static Culture FromLocaleName(std::string_view locale);
  /// The culture of the process's locale environment (LC_ALL, else LC_NUMERIC, else LANG).
  static Culture FromEnvironment();

  static Culture Current();
  static void SetCurrent(const Culture& culture);

  /// "ru-RU", "en-US", ...; empty for the invariant culture.
  const std::string& Name() const { return name_; }
  const std::string& DecimalSeparator() const { return decimal_; }
  const std::string& GroupSeparator() const { return group_; }

  /// The shortest text that reads back as the same float ("0.1", "1E-07", "123456.79" with '.').
  std::string FormatFloat(float value) const;
  /// The float in a format such as "F2", "N0", "0", "0.00" or "#,##0.#" (half away from zero).
  /// An unsupported format is a programming error: logged, and the shortest text is returned.
  std::string FormatFloat(float value, std::string_view format) const;
  std::string FormatInt(long long value) const;
  std::string FormatInt(long long value, std::string_view format) const;

  /// Reads a float written in this culture (its decimal separator only, no group separators);
  /// false and `out` unchanged for anything else.
  bool TryParseFloat(std::string_view text, float& out) const;
  /// Reads a 32-bit integer; false and `out` unchanged for anything else.
  bool TryParseInt(std::string_view text, int& out) const;

  friend bool operator==(const Culture&, const Culture&) = default;

 private:
  Culture(std::string name, std::string decimal, std::string group);

  std::string name_;
  std::string decimal_;
  std::string group_;
};

}  // namespace engine
