/*
 * Turns pointer presses on a handle into displacements within one plane through it. A press stores
 * the ray's hit in `dragStartPos`, each drag event subtracts that point from a fresh hit and
 * passes the difference to `OnDrag`, and the release clears `isDragging`. Without a camera in
 * `mainCamera`, which Start fills, no ray is cast and no drag begins.
 */
#include "game/authoring/GizmoPlane.h"

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

float Dot(const glm::vec3& a, const glm::vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

void GizmoPlane::Start() {
  mainCamera = engine::Camera::main();
}

GizmoPlane::Plane GizmoPlane::GetDragPlane() const {
  const engine::Transform& t = transform();
  glm::vec3 normal;
  switch (planeType) {
    case PlaneType::XY:
      normal = t.forward();
      break;
    case PlaneType::XZ:
      normal = t.up();
      break;
    case PlaneType::YZ:
      normal = t.right();
      break;
    default:
      normal = glm::vec3(0.0f, 1.0f, 0.0f);
      break;
  }
  const float length = std::sqrt(Dot(normal, normal));
  // A near-zero axis gives a zero normal, which makes the denominator in IntersectRayPlane zero,
  // so such a plane is never hit.
  normal = length > 1e-5f ? normal / length : glm::vec3(0.0f);
  return Plane{normal, -Dot(normal, t.position())};
}

bool GizmoPlane::IntersectRayPlane(const glm::vec3& origin, const glm::vec3& direction, const Plane& plane,
                                   glm::vec3& hit) {
  const float denom = Dot(direction, plane.normal);
  if (std::fabs(denom) < 8.0f * std::numeric_limits<float>::denorm_min()) return false;
  // Solves dot(normal, origin + t * direction) + distance = 0 for t. Origin (0, 5, 0), direction
  // (0, -1, 0) and the plane y = 2 (distance -2) give (-5 + 2) / -1 = 3.
  const float t = (-Dot(origin, plane.normal) - plane.distance) / denom;
  // Written as a negation so that a NaN t is rejected too.
  if (!(t > 0.0f)) return false;
  hit = origin + t * direction;
  return true;
}

bool GizmoPlane::PointerOnPlane(glm::vec3& hit) const {
  const engine::Camera* camera = mainCamera.get();
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  return IntersectRayPlane(ray.origin, ray.direction, GetDragPlane(), hit);
}

void GizmoPlane::OnMouseDown() {
  glm::vec3 hit;
  if (!PointerOnPlane(hit)) return;  // a miss starts no drag
  isDragging = true;
  dragStartPos = hit;
}

void GizmoPlane::OnMouseDrag() {
  if (!isDragging || !OnDrag.HasSubscribers()) return;
  glm::vec3 hit;
  if (PointerOnPlane(hit)) OnDrag.Invoke(hit - dragStartPos);
}

void GizmoPlane::OnMouseUp() {
  isDragging = false;
}
