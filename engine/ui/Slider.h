#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

/// A value between `minValue` and `maxValue` set by dragging along the control's rectangle.
/// The value is always clamped into the range (the ends swapped when min > max) and rounded to
/// whole numbers with `wholeNumbers`; `onValueChanged` runs with the new value whenever it
/// changes, by the pointer or by code. `fillRect` and `handleRect` are the parts the frontend
/// draws at the current position.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider() = default;

  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d) { direction_ = d; }

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  UiEvent<float>& onValueChanged() { return onValueChanged_; }

  RectTransform* fillRect() const { return fillRect_.get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* r);

 protected:
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  void Set(float v, bool sendCallback);
  float ClampValue(float v) const;
  void SetFromPointer(const PointerEventData& e);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0.0f;
  UiEvent<float> onValueChanged_;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine
