#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
class UiEventSystem;

/// Tints a control's target graphic shows in each state (multiplied with its colour).
struct ColorBlock {
  Color normalColor = Color::white;
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
};

/// Base of the UI controls that take pointer input (buttons, toggles, sliders, dropdowns). The
/// UiEventSystem sends it the pointer events of the elements it is on or above; a control that
/// is not interactable (its flag, or a canvas group above it) ignores them but still absorbs the
/// pointer.
class Selectable : public Component {
 public:
  ~Selectable() override = default;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// The graphic that shows the control's state (its image).
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }

  /// Interactable, active and enabled, and allowed by every canvas group above.
  bool IsInteractable() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  /// The tint for the current state (disabled, pressed, highlighted or normal).
  Color currentTint() const;

 protected:
  Selectable();

  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  /// A press and release over this control.
  virtual void OnPointerClick(const PointerEventData&) {}
  /// The pointer moved while this control holds the press.
  virtual void OnDrag(const PointerEventData&) {}

 private:
  friend class UiEventSystem;

  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
