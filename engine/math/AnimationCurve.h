#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

/// A function of one variable given by keys sorted by time, cubic Hermite between neighbouring
/// keys. Outside the keys' range it holds the first or last key's value; with no keys it is 0.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// The keys are sorted by time (keys of equal time keep their order); keys whose time is NaN are
  /// dropped.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

  /// A straight line through (timeStart, valueStart) and (timeEnd, valueEnd): every tangent is the
  /// line's slope. Equal times give one key.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  /// `value` from timeStart to timeEnd (flat tangents).
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  /// From (timeStart, valueStart) to (timeEnd, valueEnd) with flat tangents at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  /// The curve's value at `time`. A NaN time reads the first key.
  float Evaluate(float time) const;

  /// Inserts `key` at its place in time order and returns its index; a key at a time already held
  /// (or at a NaN time) is not added and the result is -1.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  /// Removes the key at `index`; an index outside the keys does nothing.
  void RemoveKey(int index);

  const std::vector<Keyframe>& keys() const { return keys_; }
  /// Replaces the keys, sorted and filtered as by the constructor.
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
