/*
 * Turns numbers into text and back without using the process locale. Formatting first expands a
 * value into exact decimal digit strings, then rounds, pads and groups those strings, so no binary
 * rounding error enters after the expansion. The shortest form takes its own path through
 * std::to_chars and only rearranges the digits. Parsing trims the text, takes the sign off and
 * checks the characters before std::from_chars sees them, and writes the result only on success.
 */
#include "engine/services/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/services/Ascii.h"

namespace engine::number_text {
namespace {

/// A non-negative decimal number as digit strings, with its sign kept aside.
struct Decimal {
  // May be set for a value that is or rounds to zero; the writers then leave the minus sign out.
  bool negative = false;
  std::string integer;   // at least one digit
  std::string fraction;  // may be empty
};

/// The exact decimal expansion of a finite float.
Decimal ExactDecimal(float value) {
  int exponent = 0;
  std::frexp(value, &exponent);
  // A float's last significant bit sits at 2^(exponent - 24), so that many fraction digits are exact.
  const int precision = std::clamp(24 - exponent, 0, 149);
  // Large enough for the longest cases: 39 integer digits for the largest float, or "0." and 149
  // fraction digits for the smallest. For 0.5 the exponent is 0 and the precision 24; for the
  // smallest subnormal 24 + 148 = 172 is clamped to 149.
  char text[200];
  const auto result = std::to_chars(text, text + sizeof text, std::fabs(static_cast<double>(value)),
                                    std::chars_format::fixed, precision);
  const std::string_view digits(text, static_cast<std::size_t>(result.ptr - text));
  // There is no point when the precision is 0, as for 8388608 and above; the whole text is then
  // the integer part and the fraction stays empty.
  const std::size_t point = digits.find('.');
  Decimal d;
  d.negative = std::signbit(value);
  d.integer = std::string(digits.substr(0, point));
  if (point != std::string_view::npos) d.fraction = std::string(digits.substr(point + 1));
  return d;
}

Decimal IntegerDecimal(long long value) {
  // Negated as unsigned because the lowest long long has no positive counterpart in the signed
  // type.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, magnitude);
  return {value < 0, std::string(text, result.ptr), {}};
}

/// Rounds to `decimals` fraction digits, half away from zero (the expansion is exact, so the next
/// digit alone decides), padding with zeros when shorter.
void Round(Decimal& d, std::size_t decimals) {
  if (d.fraction.size() <= decimals) {
    d.fraction.append(decimals - d.fraction.size(), '0');
    return;
  }
  const bool up = d.fraction[decimals] >= '5';
  d.fraction.resize(decimals);
  if (!up) return;
  // Carries the round-up from the last kept digit leftwards, through the fraction and then the
  // integer part. For 9.99 at one decimal, the kept 9 and the integer 9 both turn to 0, and the 1
  // put in front below gives 10.0.
  for (std::string* part : {&d.fraction, &d.integer}) {
    for (auto it = part->rbegin(); it != part->rend(); ++it) {
      if (*it != '9') {
        ++*it;
        return;
      }
      *it = '0';
    }
  }
  // Reached only when every digit was a 9.
  d.integer.insert(d.integer.begin(), '1');
}

// Asked after rounding, so -0.001 with two decimals prints as 0.00. An empty part counts as zero,
// which matters once a custom pattern has stripped the integer digits.
bool IsZero(const Decimal& d) {
  const auto zero = [](const std::string& s) { return s.find_first_not_of('0') == std::string::npos; };
  return zero(d.integer) && zero(d.fraction);
}

std::string Group(const std::string& integer, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    // Counts the digits still to come: in 1234567 separators go in with 6 and 3 left, giving
    // 1,234,567. The i > 0 test keeps one from leading a number such as 123.
    if (i > 0 && (integer.size() - i) % 3 == 0) out += separator;
    out += integer[i];
  }
  return out;
}

/// Writes a rounded decimal: sign (unless it is zero), integer part (grouped when asked), fraction.
std::string Write(const Decimal& d, bool grouped, Separators s) {
  std::string out;
  if (d.negative && !IsZero(d)) out += '-';
  out += grouped ? Group(d.integer, s.group) : d.integer;
  if (!d.fraction.empty()) {
    out += s.decimal;
    out += d.fraction;
  }
  return out;
}

/// A standard format "X" or "Xnn": its letter and precision (-1 when none is given).
struct Standard {
  char letter = 0;
  int precision = -1;
};

std::optional<Standard> ParseStandard(std::string_view format) {
  if (format.empty() || format.size() > 3 || !ascii::IsLetter(format[0])) {
    return std::nullopt;
  }
  Standard s{ascii::Upper(format[0]), -1};
  if (format.size() > 1) {
    int precision = 0;
    const auto result = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    // The digits must run to the end of the format, so "F2x" is not a standard format.
    if (result.ec != std::errc{} || result.ptr != format.data() + format.size()) return std::nullopt;
    s.precision = precision;
  }
  return s;
}

/// A custom pattern of '0', '#', ',' and one '.'.
struct Custom {
  std::size_t minInteger = 0;
  bool grouped = false;
  std::size_t minFraction = 0;
  std::size_t maxFraction = 0;
};

// Reduces the pattern to counts. "#,##0.0#" gives at least 1 integer digit, grouping, and 1 to 2
// fraction digits. A comma anywhere in the integer part turns on grouping by threes; its position
// does not matter.
std::optional<Custom> ParseCustom(std::string_view format) {
  if (format.empty() || format.find_first_not_of("0#,.") != std::string_view::npos) return std::nullopt;
  const std::size_t point = format.find('.');
  const std::string_view integer = format.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : format.substr(point + 1);
  if (fraction.find_first_of(".,") != std::string_view::npos) return std::nullopt;
  Custom c;
  c.minInteger = static_cast<std::size_t>(std::count(integer.begin(), integer.end(), '0'));
  c.grouped = integer.find(',') != std::string_view::npos;
  const std::size_t lastZero = fraction.rfind('0');
  // Everything up to the last '0' is required, so a '#' before it counts too: "0#0" needs three
  // digits.
  c.minFraction = lastZero == std::string_view::npos ? 0 : lastZero + 1;
  c.maxFraction = fraction.size();
  return c;
}

std::string ApplyCustom(Decimal d, const Custom& c, Separators s) {
  // Rounds to the most digits allowed, then drops trailing zeros down to the required count. With
  // "#,##0.0#", 1234.5 becomes 1234.50, then 1234.5, and is written 1,234.5.
  Round(d, c.maxFraction);
  while (d.fraction.size() > c.minFraction && d.fraction.back() == '0') d.fraction.pop_back();
  // A lone 0 is stripped as well, so "#.##" writes 0.5 as .5; a '0' in the pattern puts it back on
  // the next line. The min covers an integer part of zeros only, where the search finds nothing.
  d.integer.erase(0, std::min(d.integer.find_first_not_of('0'), d.integer.size()));
  if (d.integer.size() < c.minInteger) d.integer.insert(0, c.minInteger - d.integer.size(), '0');
  std::string out;
  if (d.negative && !IsZero(d)) out += '-';
  out += c.grouped ? Group(d.integer, s.group) : d.integer;
  if (!d.fraction.empty()) {
    out += s.decimal;
    out += d.fraction;
  }
  return out;
}

constexpr int kMaxPrecision = 99;

std::optional<std::string> FormatDecimal(const Decimal& exact, std::string_view format, Separators s,
                                         bool isInteger) {
  // The two kinds cannot be confused: a standard format starts with a letter, and a custom pattern
  // contains none.
  if (const auto standard = ParseStandard(format)) {
    if (standard->precision > kMaxPrecision) return std::nullopt;
    Decimal d = exact;
    switch (standard->letter) {
      case 'F':
      case 'N':
        Round(d, static_cast<std::size_t>(standard->precision < 0 ? 2 : standard->precision));
        return Write(d, standard->letter == 'N', s);
      case 'D':
        if (!isInteger) return std::nullopt;
        // The sign is not counted in the width, so -7 with "D3" gives -007.
        if (standard->precision > 0 && d.integer.size() < static_cast<std::size_t>(standard->precision)) {
          d.integer.insert(0, static_cast<std::size_t>(standard->precision) - d.integer.size(), '0');
        }
        return Write(d, false, s);
      default:
        return std::nullopt;
    }
  }
  if (const auto custom = ParseCustom(format)) return ApplyCustom(exact, *custom, s);
  return std::nullopt;
}

// The result is a view into the caller's text, empty when there is nothing but whitespace.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

std::string Shortest(float value, Separators s) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[64];
  // Without a precision, to_chars picks the fewest digits that read back as the same float. The
  // scientific form always has one digit before the point, so the value is the digit string with
  // the point after its first digit, times ten to the exponent.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  const std::string_view sci(text, static_cast<std::size_t>(result.ptr - text));
  // "-d.ddde-XX": gather the digits and the exponent.
  const std::size_t e = sci.find('e');
  std::string digits;
  for (const char c : sci.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  int exponent = 0;
  // from_chars does not accept a leading plus, so it is skipped; a minus is kept.
  const std::string_view exponentText = sci.substr(e + (sci[e + 1] == '+' ? 2 : 1));
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  std::string out = std::signbit(value) ? "-" : "";
  // 0.00001 has exponent -5 and stays fixed; 1e15 is the first power of ten to switch and gives
  // 1E+15.
  if (exponent < -5 || exponent >= 15) {
    out += digits[0];
    if (digits.size() > 1) {
      out += s.decimal;
      out.append(digits, 1);
    }
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits, as in 1E-06.
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent >= 0) {
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // With exponent 3 there are four integer digits: "12" is padded to 1200, while "12345" is
    // split into 1234 and 5.
    if (digits.size() <= integerDigits) {
      out += digits;
      out.append(integerDigits - digits.size(), '0');
    } else {
      out.append(digits, 0, integerDigits);
      out += s.decimal;
      out.append(digits, integerDigits);
    }
  } else {
    out += '0';
    out += s.decimal;
    // For 0.05 the digits are "5" and the exponent is -2, so one zero goes between the point and
    // the 5.
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  }
  return out;
}

std::optional<std::string> Format(float value, std::string_view format, Separators s) {
  if (format.empty() || ascii::EqualsNoCase(format, "G") || ascii::EqualsNoCase(format, "R"))
    return Shortest(value, s);
  // The exact expansion needs a finite value, so infinities and NaN end here. The format must
  // still have a valid form, or the result is none as for other values.
  if (!std::isfinite(value)) {
    if (!ParseStandard(format) && !ParseCustom(format)) return std::nullopt;
    return Shortest(value, s);
  }
  return FormatDecimal(ExactDecimal(value), format, s, false);
}

std::optional<std::string> Format(long long value, std::string_view format, Separators s) {
  const Decimal d = IntegerDecimal(value);
  if (format.empty() || ascii::EqualsNoCase(format, "G")) return Write(d, false, s);
  return FormatDecimal(d, format, s, true);
}

bool ParseFloat(std::string_view text, std::string_view decimalSeparator, float& out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A sign before NaN is accepted and has no effect.
  if (ascii::EqualsNoCase(text, "NaN")) {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  if (ascii::EqualsNoCase(text, "Infinity")) {
    out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  // Rewrite into the form from_chars reads: the culture's separator becomes '.', and only digits,
  // one exponent mark and the exponent's sign may remain.
  std::string plain;
  if (negative) plain += '-';
  for (std::size_t i = 0; i < text.size();) {
    // Tested before single characters because a separator may be several bytes long. An empty
    // separator must be ruled out: it would match everywhere and never advance i. With a comma as
    // separator, a '.' falls through to the checks below and is refused.
    if (!decimalSeparator.empty() && text.substr(i, decimalSeparator.size()) == decimalSeparator) {
      plain += '.';
      i += decimalSeparator.size();
      continue;
    }
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    const bool exponentMark = c == 'e' || c == 'E';
    const bool exponentSign =
        (c == '+' || c == '-') && !plain.empty() && (plain.back() == 'e' || plain.back() == 'E');
    if (!digit && !exponentMark && !exponentSign) return false;
    plain += c;
    ++i;
  }
  float value = 0.0f;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // from_chars stops at the first character it cannot use, so the end check refuses "1e" and a
  // second separator as in "1.2.3".
  if (result.ec != std::errc{} || result.ptr != plain.data() + plain.size()) return false;
  out = value;
  return true;
}

bool ParseInt(std::string_view text, int& out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Also refuses a second sign and a sign with no digits after it.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  std::uint64_t magnitude = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (result.ec != std::errc{}) return false;
  // The negative side reaches one further: -2147483648 is valid, 2147483648 is not.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return false;
  // Negated in 64 bits, where 2147483648 still fits, before narrowing to int.
  out = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
  return true;
}

}  // namespace engine::number_text
