#pragma once

#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

/// Scalar helpers with the engine's semantics. Angles are in degrees. Every function is pure.
struct Mathf final {
  Mathf() = delete;

  static constexpr float PI = std::numbers::pi_v<float>;
  static constexpr float Deg2Rad = static_cast<float>(std::numbers::pi / 180.0);
  static constexpr float Rad2Deg = static_cast<float>(180.0 / std::numbers::pi);
  /// The smallest positive float (a denormal).
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  /// `value` limited to [min, max], that is max(min, min(max, value)). When the limits cross
  /// (min > max) the lower limit wins: the result is min for every value.
  static constexpr float Clamp(float value, float min, float max) {
    if (value > max) value = max;
    if (value < min) value = min;
    return value;
  }
  static constexpr int Clamp(int value, int min, int max) {
    if (value > max) value = max;
    if (value < min) value = min;
    return value;
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  /// a + (b - a) * t with t clamped to [0, 1].
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }

  /// t wrapped into [0, length]: t - floor(t / length) * length (also for negative t), clamped
  /// against rounding.
  static float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  /// t bounced back and forth between 0 and length.
  static float PingPong(float t, float length) {
    const float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
  }

  /// The shortest signed turn from `current` to `target`, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  /// Blends two angles the shorter way round, t clamped to [0, 1]. The result is not wrapped.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

  /// Moves `current` towards `target` by at most `maxDelta`, never past it.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  /// MoveTowards for angles: takes the shorter way round and lands exactly on `target`.
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }

  /// Critically damped approach of `target` reaching it in about `smoothTime` seconds.
  /// `currentVelocity` is read and updated; speed is limited to `maxSpeed`. The result never
  /// passes the target. A `deltaTime` of zero or less changes nothing.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
  }

  /// True when a and b differ by less than a millionth of the larger magnitude (or both are ~0).
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }

  /// 1 for values >= 0 (zero included), -1 otherwise.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  /// Nearest integer, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
  /// Independent of the floating-point environment's rounding mode.
  static float Round(float f) {
    if (std::fabs(f - std::trunc(f)) == 0.5f) return 2.0f * std::round(f * 0.5f);
    return std::round(f);
  }
  /// Round() as an int. NaN gives 0; values beyond the int range saturate.
  static int RoundToInt(float f) { return SaturatedInt(Round(f)); }
  static float Floor(float f) { return std::floor(f); }
  static int FloorToInt(float f) { return SaturatedInt(std::floor(f)); }
  static float Ceil(float f) { return std::ceil(f); }
  static int CeilToInt(float f) { return SaturatedInt(std::ceil(f)); }

 private:
  static int SaturatedInt(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
  }
};

}  // namespace engine
