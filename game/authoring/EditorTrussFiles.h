#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class OvTruss;

/// Where the truss editor finds trusses to load and puts the ones it saves. Shipped trusses live
/// under the content folder's "trusses/" and are only ever read; saved ones go to the data folder's
/// "trusses/<name>.truss.json".
class EditorTrussFiles {
 public:
  /// One loadable truss: the text a dropdown shows and the loaded asset.
  struct Entry {
    std::string label;
    std::shared_ptr<OvTruss> truss;
  };

  /// The shipped trusses (through the content cache, so a scene's truss is the same asset), then
  /// the saved ones, each group in file-name order. Saved ones are labelled "<name> (saved)". A file
  /// that does not load is skipped after the loader's error line.
  static std::vector<Entry> List();

  /// The data folder's truss folder.
  static std::filesystem::path SavedFolder();

  /// Where `Save` writes a truss of this name, or empty when the name is not a plain file name
  /// (empty, "." or "..", a path separator or a control character).
  static std::filesystem::path SavedPath(std::string_view name);

  /// Writes the truss under its asset name to SavedPath, atomically. The text is first read back
  /// through the truss loader's checks, so a truss the game could not load is refused (with the
  /// loader's fault and an error line) and nothing is written. A target inside the shipped content
  /// folder is refused too. Logs "Saved truss to <file>" on success.
  static bool Save(const OvTruss& truss);
};
