#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

/// Turns an object with a collider into a drag handle constrained to one plane of its own axes.
/// A press on the collider meets the plane at `dragStartPos`; every frame of the drag the pointer
/// ray meets the plane again and `OnDrag` reports the total displacement since the press. The
/// handle moves nothing itself. A press whose ray misses the plane starts no drag.
class GizmoPlane : public engine::Component {
 public:
  enum class PlaneType : std::int32_t { XY = 0, XZ = 1, YZ = 2 };

  /// A plane: unit normal (zero for a degenerate one) and distance, dot(normal, p) + distance = 0.
  struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
  };

  PlaneType planeType = PlaneType::XY;
  engine::Ref<engine::Camera> mainCamera;  ///< the scene's main camera, set at start
  bool isDragging = false;
  glm::vec3 dragStartPos{0.0f};
  /// Raised with the displacement from `dragStartPos` while dragging (only with listeners).
  engine::Event<glm::vec3> OnDrag;

  /// The drag plane through the handle's position: XY -> its forward axis as normal, XZ -> up,
  /// YZ -> right, any other value -> world up.
  Plane GetDragPlane() const;
  /// The ray's hit on the plane, when it runs not parallel to it and meets it in front (t > 0).
  static bool IntersectRayPlane(const glm::vec3& origin, const glm::vec3& direction, const Plane& plane,
                                glm::vec3& hit);

  const char* TypeName() const override { return "GizmoPlane"; }

 protected:
  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

 private:
  /// Where the ray through the pointer meets the drag plane now.
  bool PointerOnPlane(glm::vec3& hit) const;
};
