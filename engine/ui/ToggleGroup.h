#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

/// Makes its toggles exclusive: switching one on switches the others off. Without
/// `allowSwitchOff` the last toggle that is on cannot be switched off (by click or by code).
class ToggleGroup : public Component {
 public:
  ToggleGroup() { SetReceivesCallbacks(false); }
  ~ToggleGroup() override;

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  /// Members in joining order.
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  /// Switches every member off (notifying), also when switching off is not allowed.
  void SetAllTogglesOff(bool sendCallback = true);

  /// Called by a member that turned on: the others turn off.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);

 private:
  friend class Toggle;
  void Register(Toggle& t);
  void Unregister(Toggle& t);

  std::vector<Toggle*> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace engine
