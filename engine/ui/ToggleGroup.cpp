/*
 * Keeps the list of member toggles and switches the others off when one turns on. The list holds
 * plain pointers, so a Toggle unregisters itself when it changes group and in its destructor.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() = default;  // members hold weak handles to the group

void ToggleGroup::Register(Toggle& t) {
  if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
  std::erase(toggles_, &t);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_) {
    if (t->isOn()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allow = allowSwitchOff_;
  // Toggle::Set may refuse to switch off the last toggle that is on while this is false.
  allowSwitchOff_ = true;
  const std::vector<Toggle*> members = toggles_;  // listeners may change the membership
  for (Toggle* t : members) t->Set(false, sendCallback);
  allowSwitchOff_ = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  const std::vector<Toggle*> members = toggles_;
  for (Toggle* t : members) {
    if (t == &toggle || !t->isOn_) continue;
    // Written directly, past the checks in Toggle::Set; the graphic follows before a listener
    // runs.
    t->isOn_ = false;
    t->UpdateGraphic();
    if (sendCallback) t->onValueChanged_.Invoke(false);
  }
}

}  // namespace engine
