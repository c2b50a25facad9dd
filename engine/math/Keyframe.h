#pragma once

namespace engine {

/// One key of an AnimationCurve: the curve passes through (time, value); the tangents are its
/// slopes (value per unit of time) arriving at and leaving the key. An infinite tangent makes the
/// curve hold the earlier key's value up to the next key.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  bool operator==(const Keyframe&) const = default;
};

}  // namespace engine
