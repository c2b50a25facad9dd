#pragma once

#include <string>
#include <vector>

namespace engine {

/// The scenes of the build, in build-index order, read from the content folder's "build.json":
/// {"scenes": [{"name": "boot", "path": "scenes/boot.scene.json"}, ...]}.
class BuildList {
 public:
  struct Scene {
    std::string name;
    std::string path;
  };

  BuildList() = default;
  explicit BuildList(std::vector<Scene> scenes) : scenes_(std::move(scenes)) {}

  /// Parses the file's text; a malformed file gives one error line and an empty list, a bad entry
  /// one error line and is left out (later scenes move up).
  static BuildList Parse(const std::string& bytes, const std::string& file);

  int count() const { return static_cast<int>(scenes_.size()); }
  /// -1 when no scene has that name.
  int IndexOf(const std::string& name) const;
  const Scene& at(int index) const { return scenes_.at(static_cast<std::size_t>(index)); }
  const std::vector<Scene>& scenes() const { return scenes_; }

 private:
  std::vector<Scene> scenes_;
};

}  // namespace engine
