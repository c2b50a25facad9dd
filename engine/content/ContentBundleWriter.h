#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// Writes a content bundle: named objects and plain files, packed with their index "index.json"
/// into a zip archive (deflated). Used by tests and by the tool that packs sample mods.
class ContentBundleWriter {
 public:
  /// Adds the file `entryPath` and names it `objectName` in the index. False (with an error line)
  /// for a refused entry path or an empty name.
  bool AddObject(const std::string& objectName, const std::string& entryPath, std::string bytes);
  /// Adds a file that objects refer to (a mesh of a template). Adding a path again replaces it.
  bool AddFile(const std::string& entryPath, std::string bytes);

  /// The archive's bytes; empty when libzip fails (with an error line).
  std::optional<std::string> WriteToMemory() const;
  /// Writes the archive to `file` (through a temporary file beside it).
  bool WriteToFile(const std::filesystem::path& file) const;

 private:
  std::map<std::string, std::string> files_;    // entry path -> bytes
  std::map<std::string, std::string> objects_;  // object name -> entry path
};

}  // namespace engine
