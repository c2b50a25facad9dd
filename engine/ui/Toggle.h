#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;
class Graphic;

/// An on/off switch. A click flips it; `onValueChanged` runs with the new state whenever the
/// state changes (also when code sets it). In a group, switching on switches the others off. The
/// check-mark `graphic` is shown (control alpha 1) while on and hidden while off.
///
/// The group's rules hold while the toggle is enabled: a document sets the state of a toggle that
/// is still being built as it stands, and when it is enabled on, the group's others switch off
/// without callbacks (as when a toggle that is on joins a group).
class Toggle : public Selectable {
 public:
  Toggle() = default;
  ~Toggle() override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  UiEvent<bool>& onValueChanged() { return onValueChanged_; }

  ToggleGroup* group() const { return group_.get(); }
  /// Joins `group` (null: leaves the current one); a toggle that is on then switches the group's
  /// others off.
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* graphic);

 protected:
  void OnPointerClick(const PointerEventData&) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool sendCallback);
  void UpdateGraphic();

  bool isOn_ = true;
  bool live_ = false;  // enabled: the group's rules apply
  UiEvent<bool> onValueChanged_;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

}  // namespace engine
