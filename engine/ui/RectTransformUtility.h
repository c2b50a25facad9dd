#pragma once

#include "engine/math/Types.h"

namespace engine {

class Camera;
class RectTransform;

/// Conversions between screen pixels (origin bottom-left, y up) and UI rectangles.
class RectTransformUtility {
 public:
  /// The screen point in `rect`'s own space (relative to its pivot, canvas units). For a
  /// screen-space canvas the camera is not needed; for a world-space one the ray from `camera`
  /// (null: the canvas's camera) through the point meets the canvas plane. False when there is
  /// no camera or the ray misses the plane; `local` is then unchanged.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector2& local);
  /// The screen point lies inside the rectangle (its maximum edges outside).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                           const Camera* camera = nullptr);
  /// A world point in screen pixels; without a camera its x and y as they are.
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
};

}  // namespace engine
