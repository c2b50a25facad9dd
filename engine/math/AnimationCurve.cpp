/*
 * Builds, edits and samples a curve held as one key vector sorted by time. The factories and
 * constructors go through SetKeys, which sorts and filters, and AddKey inserts in place, so
 * Evaluate can find its segment by binary search.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero in the slope below.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve(
      {Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return EaseInOut(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
  return AnimationCurve(
      {Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  // Negated so that a NaN time, which fails every comparison, also returns here and never reaches
  // the search.
  if (!(time > first.time)) return first.value;
  if (time >= last.time) return last.value;

  // first.time < time < last.time: the segment [k0, k1) holding time has k0.time < k1.time.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& k1 = *next;
  // Time lies after the first key, so next is never begin(). Where keys share a time, k0 is the
  // last of them: with keys at 0, 1, 1 and 2, time 1 starts from the second key at 1.
  const Keyframe& k0 = *(next - 1);
  const float m0 = k0.outTangent;
  const float m1 = k1.inTangent;
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

  // Tangents are slopes per unit of time while s runs 0..1, hence the factor dt on them below.
  // From (0, 0) to (2, 10) with flat tangents, time 0.5 gives s = 0.25, h01 = 0.15625 and the
  // value 1.5625.
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (std::isnan(key.time)) return -1;
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
  if (at != keys_.end() && at->time == key.time) return -1;
  const auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // NaN times must go before sorting, since they break the ordering that stable_sort relies on.
  std::erase_if(keys_, [](const Keyframe& key) { return std::isnan(key.time); });
  std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

}  // namespace engine
