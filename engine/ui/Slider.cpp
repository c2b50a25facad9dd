/*
 * Keeps a number inside a range and moves it with the pointer. Changes to the value go through
 * Set, which clamps, ignores a result equal to the current value and then notifies, so moving a
 * limit can raise the event too. A pointer position becomes a fraction along the rectangle, which
 * SetNormalizedValue maps onto the range.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
}

float Slider::ClampValue(float v) const {
  // std::clamp would let NaN through, and as NaN never equals itself, Set would see a change on
  // each call.
  if (std::isnan(v)) v = minValue_;
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool sendCallback) {
  const float clamped = ClampValue(v);
  if (clamped == value_) return;
  // Stored before the event, so a listener reading value() gets the new one.
  value_ = clamped;
  if (sendCallback) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  const float range = maxValue_ - minValue_;
  if (std::fabs(range) < 1e-12f) return 0.0f;
  // Reversed ranges work as well: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
  return std::clamp((value_ - minValue_) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  const float u = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  SetValue(minValue_ + (maxValue_ - minValue_) * u);
}

void Slider::SetFromPointer(const PointerEventData& e) {
  const RectTransform& rt = RectTransform::Of(gameObject());
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, e.camera, local)) return;
  const Rect r = rt.rect();
  const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  const float extent = horizontal ? r.width : r.height;
  if (!(extent > 0.0f)) return;
  float t = horizontal ? (local.x - r.xMin()) / extent : (local.y - r.yMin()) / extent;
  // The fraction was measured from the left or bottom, so 0.25 becomes 0.75 here.
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e);
}

}  // namespace engine
