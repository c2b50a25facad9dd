/*
 * Checks and takes apart content paths as plain text, without touching the file system. IsSafe
 * first tests the whole path, then its characters, then its segments, and stops at the first
 * broken rule.
 */
#include "engine/content/ContentPath.h"

namespace engine {

bool ContentPath::IsSafe(std::string_view path, std::string* why) {
  const auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (path.empty()) return fail("the path is empty");
  if (path.size() > kMaxLength) return fail("the path is too long");
  if (path.front() == '/') return fail("the path is absolute");
  for (const char ch : path) {
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return fail("the path holds a control character");
    if (c == '\\') return fail("the path holds a backslash");
    if (c == ':') return fail("the path holds a drive or stream separator ':'");
  }
  std::size_t start = 0;
  // `<=` lets the loop see the empty segment after a trailing slash: for "meshes/" start becomes
  // 7, the size, and the path is refused.
  while (start <= path.size()) {
    const std::size_t end = path.find('/', start);
    const std::string_view segment =
        path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (segment.empty()) return fail("the path has an empty segment");
    if (segment == "." || segment == "..") return fail("the path leaves its folder ('.' or '..')");
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

std::string ContentPath::AssetName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = file.find('.');
  // A leading dot is kept as part of the name: ".hidden.json" stays whole.
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

bool ContentPath::EndsWith(std::string_view path, std::string_view ending) {
  // The size test comes first because the subtraction would wrap around for a path shorter than
  // the ending.
  return path.size() >= ending.size() && path.substr(path.size() - ending.size()) == ending;
}

}  // namespace engine
