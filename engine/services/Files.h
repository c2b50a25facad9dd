#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// File system access for game code: whole text files, folders and path joining. Nothing here throws;
/// failures write one log line naming the path and come back as false, none or an empty list.
class Files {
 public:
  /// Whether `file` is an existing regular file (a folder is not a file).
  static bool Exists(const std::filesystem::path& file);
  /// The whole content of a text file, or none (logged) when it cannot be read.
  static std::optional<std::string> ReadAllText(const std::filesystem::path& file);
  /// Replaces the file's content atomically (temporary file in the same folder, then a rename). The
  /// folder must exist.
  static bool WriteAllText(const std::filesystem::path& file, std::string_view text);

  static bool DirectoryExists(const std::filesystem::path& folder);
  /// Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateDirectory(const std::filesystem::path& folder);
  /// The full paths of the folder's direct subfolders, sorted by name. Symbolic links are not
  /// followed (so a link looping back to a parent is not listed) and files never count, whatever
  /// their name.
  static std::vector<std::filesystem::path> GetDirectories(const std::filesystem::path& folder);

  /// Joins two paths with the platform's separator; an absolute `b` replaces `a`.
  static std::filesystem::path PathCombine(const std::filesystem::path& a, const std::filesystem::path& b);
};

}  // namespace engine
