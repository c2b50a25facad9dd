#pragma once

#include <string>

namespace engine {

/// The scene that is loaded: its build index and name (-1 and empty before any load).
struct SceneInfo {
  int buildIndex = -1;
  std::string name;
};

/// Knows the build list and builds a scene's objects; the content module provides it.
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  virtual int SceneCount() const = 0;
  /// -1 when the build list has no scene of that name.
  virtual int BuildIndexOf(const std::string& name) const = 0;
  virtual std::string NameOf(int buildIndex) const = 0;
  /// Creates the scene's objects in the current runtime; false when the scene could not be read.
  virtual bool Load(int buildIndex) = 0;
};

/// Static facade over the current runtime's scenes. Loads are deferred to the end of the frame;
/// objects kept across loads survive.
class SceneManager {
 public:
  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  static SceneInfo GetActiveScene();
  static int sceneCountInBuildSettings();
};

}  // namespace engine
