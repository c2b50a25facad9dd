#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Rules for paths inside the content folder and inside content bundles: plain relative paths of
/// '/'-separated names ("meshes/quad.obj"). Refused: empty paths, absolute paths, "." and ".."
/// segments, empty segments, backslashes, drive letters (':'), control characters and paths longer
/// than 1024 bytes.
struct ContentPath final {
  ContentPath() = delete;

  static constexpr std::size_t kMaxLength = 1024;

  /// True when `path` is a plain relative path; otherwise false and `why` says what is wrong.
  static bool IsSafe(std::string_view path, std::string* why = nullptr);
  /// The file name without its folders and without every ending ("Cars/Sedan/Base.template.json"
  /// gives "Base"): the name an asset gets.
  static std::string AssetName(std::string_view path);
  static bool EndsWith(std::string_view path, std::string_view ending);
};

}  // namespace engine
