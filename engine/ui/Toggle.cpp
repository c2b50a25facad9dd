#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(*this);
  group_ = group;
  if (!group) return;
  group->Register(*this);
  // Joining is set-up, not a change of state: the others switch off without their callbacks.
  if (isOn_ && live_ && group->isActiveAndEnabled()) group->NotifyToggleOn(*this, false);
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic_.get()) g->SetControlAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Set(bool on, bool sendCallback) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  const bool grouped = g && live_ && g->isActiveAndEnabled();
  if (grouped && !on && !g->allowSwitchOff()) {
    // The last toggle that is on stays on unless another member is on as well.
    bool otherOn = false;
    for (const Toggle* t : g->toggles()) otherOn = otherOn || (t != this && t->isOn());
    if (!otherOn) return;
  }
  isOn_ = on;
  UpdateGraphic();
  if (grouped && on) g->NotifyToggleOn(*this, sendCallback);
  if (sendCallback) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  live_ = true;
  UpdateGraphic();
  // A toggle that comes alive on (a document's state) keeps its group to itself, silently.
  ToggleGroup* g = group_.get();
  if (isOn_ && g && g->isActiveAndEnabled()) g->NotifyToggleOn(*this, false);
}

void Toggle::OnDisable() { live_ = false; }

}  // namespace engine
