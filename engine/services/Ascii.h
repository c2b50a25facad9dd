/*
 * Converts and compares text by ASCII letters alone, so bytes outside A-Z and a-z, UTF-8 sequences
 * included, pass through unchanged. The string versions and the comparison build on the
 * single-character ones.
 */
#pragma once

#include <string>
#include <string_view>

/// ASCII-only character helpers: unlike <cctype>, they never depend on the C library's locale.
namespace engine::ascii {

constexpr char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr bool IsLetter(char c) {
  return Lower(c) >= 'a' && Lower(c) <= 'z';
}

inline std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

inline std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Upper(c);
  return out;
}

constexpr bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Equal lengths are settled first, which keeps b[i] in range below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace engine::ascii
