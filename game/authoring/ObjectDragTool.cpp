/*
 * Lets the pointer pick up an object by its collider and slide it parallel to the view. The press
 * fixes the plane and the grab offset, and later frames reuse both until the release, so the plane
 * does not turn with the camera during a drag.
 */
#include "game/authoring/ObjectDragTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/authoring/GizmoPlane.h"

bool ObjectDragTool::Draggable(const engine::GameObject& object) const {
  if (rootName.empty()) return true;
  // The walk starts at the parent, so the root object itself does not count as lying below the
  // root.
  for (const engine::GameObject* o = object.parentObject(); o; o = o->parentObject()) {
    if (o->name() == rootName) return true;
  }
  return false;
}

void ObjectDragTool::Update() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  if (engine::Input::GetMouseButtonDown(0)) {
    // Dropped before the raycast, so a press that hits nothing draggable leaves nothing held.
    held_.reset();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, layers,
                                 engine::QueryTriggerInteraction::Collide) &&
        hit.collider && Draggable(hit.collider->gameObject())) {
      engine::GameObject& object = hit.collider->gameObject();
      const glm::vec3 position = object.transform().position();
      planeNormal_ = camera->transform().forward();
      planeDistance_ =
          -(planeNormal_.x * position.x + planeNormal_.y * position.y + planeNormal_.z * position.z);
      glm::vec3 onPlane;
      if (GizmoPlane::IntersectRayPlane(ray.origin, ray.direction, {planeNormal_, planeDistance_}, onPlane)) {
        // Keeps the object from jumping to the pointer: with the object at (2, 0, 0) and the hit
        // at (1.5, 0, 0), the offset (0.5, 0, 0) is added to each later hit.
        grabOffset_ = position - onPlane;
        held_ = object;
      }
    }
  }
  // When this also runs in the frame of the press, the same ray gives back the object's own
  // position, up to rounding.
  if (engine::GameObject* object = held_.get(); object && engine::Input::GetMouseButton(0)) {
    glm::vec3 onPlane;
    if (GizmoPlane::IntersectRayPlane(ray.origin, ray.direction, {planeNormal_, planeDistance_}, onPlane))
      object->transform().SetPosition(onPlane + grabOffset_);
  }
  if (engine::Input::GetMouseButtonUp(0)) held_.reset();
}
