/*
 * Maps screen points into an element's pivot-relative space and tests hits there. Without a
 * world-space canvas a division by the scale factor is enough; with one, a camera ray is cast onto
 * the canvas plane. Both paths meet in canvas space, where the element's pivot point is
 * subtracted.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& local) {
  const Canvas* canvas = rect.rootCanvas();
  Vector2 canvasPoint;
  if (!canvas || canvas->renderMode() != RenderMode::WorldSpace) {
    canvasPoint = screenPoint / rect.scaleFactor();
  } else {
    const Camera* cam = camera ? camera : canvas->eventCamera();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    const Transform& plane = canvas->transform();
    const Vector3 normal = plane.forward();
    const float denom = glm::dot(ray.direction, normal);
    // A ray nearly parallel to the plane has no usable hit, and the division below would blow up.
    if (std::fabs(denom) < 1e-8f) return false;
    const float t = glm::dot(plane.position() - ray.origin, normal) / denom;
    // A negative distance means the plane lies behind the ray's origin.
    if (t < 0.0f) return false;
    const Vector3 inCanvas = plane.InverseTransformPoint(ray.GetPoint(t));
    const auto* canvasRt = canvas->gameObject().GetComponent<RectTransform>();
    const Vector2 pivot = canvasRt ? canvasRt->pivot() : Vector2(0.5f);
    // The transform's origin is taken as the canvas pivot, while canvas space starts at the
    // bottom-left corner: on an 800x600 canvas with pivot 0.5, (0, 0) becomes (400, 300).
    canvasPoint = Vector2(inCanvas) + pivot * canvas->rootRect().size();
  }
  const Rect r = rect.canvasRect();
  local = canvasPoint - (r.position() + rect.pivot() * r.size());
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  // The order matters because local is written only on success; rect() is relative to the same
  // pivot, so the two compare directly.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
}

}  // namespace engine
