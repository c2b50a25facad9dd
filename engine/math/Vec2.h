#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Types.h"

namespace engine {

/// Helpers for 2-float vectors (`Vector2`): screen, UI and texture coordinates.
struct Vec2 final {
  Vec2() = delete;

  static constexpr Vector2 zero{0.0f, 0.0f};
  static constexpr Vector2 one{1.0f, 1.0f};
  static constexpr Vector2 up{0.0f, 1.0f};
  static constexpr Vector2 down{0.0f, -1.0f};
  static constexpr Vector2 left{-1.0f, 0.0f};
  static constexpr Vector2 right{1.0f, 0.0f};

  /// Vectors not longer than this normalise to zero.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  static float Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
  static float SqrMagnitude(const Vector2& v) { return glm::dot(v, v); }
  static float Magnitude(const Vector2& v) { return std::sqrt(glm::dot(v, v)); }
  static float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }
  /// v divided by its length when that is greater than 1e-5, the zero vector otherwise.
  static Vector2 Normalize(const Vector2& v) {
    const float length = Magnitude(v);
    return length > kNormalizeEpsilon ? v / length : zero;
  }
  /// a + (b - a) * t with t clamped to [0, 1].
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
  /// Component-wise product.
  static Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
};

}  // namespace engine
