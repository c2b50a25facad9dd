#pragma once

#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

/// Debug drawing for the gizmo pass: lines, rays, wire and solid spheres and cubes in the current
/// colour, placed by the current matrix (world space when it is the identity). Shapes are kept
/// only while the runtime's gizmo pass runs (components' `OnDrawGizmos`); calls at other times, or
/// with no current runtime, draw nothing. Colour and matrix return to white and identity before
/// each component's callback.
class Gizmos {
 public:
  static Color color();
  static void SetColor(const Color& color);
  static Matrix4x4 matrix();
  static void SetMatrix(const Matrix4x4& matrix);

  static void DrawLine(const Vector3& from, const Vector3& to);
  /// A line from `from` to `from + direction`.
  static void DrawRay(const Vector3& from, const Vector3& direction);
  static void DrawWireSphere(const Vector3& center, float radius);
  static void DrawSphere(const Vector3& center, float radius);
  static void DrawWireCube(const Vector3& center, const Vector3& size);
  static void DrawCube(const Vector3& center, const Vector3& size);
};

}  // namespace engine
