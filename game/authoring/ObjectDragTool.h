#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class GameObject;
}  // namespace engine

/// Stands in for the editor's move tool in scenes run without an editor: a press of mouse button 0
/// on a collider (on `layers`, triggers included) whose object lies below the object named `rootName` picks
/// that object up, and while the button is held the object follows the pointer in the plane through it that
/// faces the camera. The release puts it down.
class ObjectDragTool : public engine::Component {
 public:
  std::string rootName;  ///< only objects below this one are dragged (empty: any object)
  engine::LayerMask layers = engine::DefaultRaycastLayers;  ///< layers the pointer ray sees

  /// The object being dragged, or null.
  engine::GameObject* held() const { return held_.get(); }

  const char* TypeName() const override { return "ObjectDragTool"; }

 protected:
  void Update() override;

 private:
  bool Draggable(const engine::GameObject& object) const;

  engine::Ref<engine::GameObject> held_;
  glm::vec3 planeNormal_{0.0f, 0.0f, 1.0f};
  glm::vec3 grabOffset_{0.0f};  // object position minus the plane point under the pointer
  float planeDistance_ = 0.0f;
};
