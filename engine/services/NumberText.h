#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Culture-independent number text: the digits work behind Culture, given its separators.
namespace engine::number_text {

struct Separators {
  std::string_view decimal;
  std::string_view group;
};

/// The shortest digits that read back as the same float; fixed notation for magnitudes from 1e-5
/// up to 1e15, otherwise "d.dddE+XX". Non-finite values give "NaN", "Infinity", "-Infinity".
std::string Shortest(float value, Separators separators);

/// A float in a .NET-style format: "F<n>" fixed, "N<n>" fixed with group separators, "G" / "R" /
/// empty for the shortest text, or a custom pattern of '0', '#', ',' and one '.' ("0", "0.00",
/// "#,##0.0#"). Rounding is half away from zero on the value's exact decimal expansion. A result that
/// rounds to zero carries no minus sign. None when the format is not supported.
std::optional<std::string> Format(float value, std::string_view format, Separators separators);
/// An integer in the same formats, plus "D<n>" (at least n digits).
std::optional<std::string> Format(long long value, std::string_view format, Separators separators);

/// Reads a float: optional surrounding whitespace, an optional sign, digits with at most the
/// culture's decimal separator (no group separators), an optional exponent; or the words "NaN",
/// "Infinity" and "-Infinity". Anything else, or a value out of float range, gives false.
bool ParseFloat(std::string_view text, std::string_view decimalSeparator, float& out);
/// Reads a 32-bit integer: optional surrounding whitespace, an optional sign, decimal digits.
bool ParseInt(std::string_view text, int& out);

}  // namespace engine::number_text
