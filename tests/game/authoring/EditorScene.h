#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "game/softbody/OvTruss.h"
#include "tests/support/TempDir.h"

class CarEdit;

namespace engine {
class Camera;
}

namespace authoring_test {

/// The truss editor's world as tests see it: a runtime with a content folder and a data folder of
/// its own, a main camera 5 m in front of the z = 0 plane looking along +z, a wall whose front face
/// is that plane (the pointer ray's collider), and a CarEdit on an empty truss named "edited". Nodes
/// placed in the plane are picked by pointing at them. Frames are ticked by hand.
class EditorScene {
 public:
  EditorScene();
  ~EditorScene();

  const std::filesystem::path& contentDir() const { return content_; }
  const std::filesystem::path& dataDir() const { return data_; }

  void Frame();
  void PointAt(const glm::vec3& world);
  void PointAtPixels(float x, float y);
  /// A press (one frame) and a release (the next) at the pointer.
  void Click();
  void Press();
  void Release();
  void Key(engine::KeyCode key);
  void Hold(engine::KeyCode key, bool down);

  testing_support::TempDir dir;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  engine::Camera* camera = nullptr;
  CarEdit* edit = nullptr;
  std::shared_ptr<OvTruss> truss;

 private:
  std::filesystem::path content_;
  std::filesystem::path data_;
};

/// Nodes at the given positions (mass 1), no links.
std::shared_ptr<OvTruss> NodesTruss(std::initializer_list<glm::vec3> positions);

}  // namespace authoring_test
