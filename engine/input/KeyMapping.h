#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

/// Which keyboard keys drive which named virtual axes and buttons. The input module holds one
/// (empty until someone installs it with `InputModule::SetKeyMapping`); the program decides whether
/// the keyboard stands in for the on-screen controls, nothing does it behind its back.
/// An axis reads +1 while any of its positive keys is held, -1 while any negative key is held, and
/// 0 with both or neither. A button is held while any of its keys is held.
class KeyMapping {
 public:
  struct Axis {
    std::string name;
    std::vector<KeyCode> negative;
    std::vector<KeyCode> positive;
  };
  struct Button {
    std::string name;
    std::vector<KeyCode> keys;
  };

  /// Adds keys to the axis `name` (creating it when new).
  KeyMapping& AddAxis(std::string_view name, const std::vector<KeyCode>& negative,
                      const std::vector<KeyCode>& positive);
  /// Adds keys to the button `name` (creating it when new).
  KeyMapping& AddButton(std::string_view name, const std::vector<KeyCode>& keys);

  const Axis* FindAxis(std::string_view name) const;
  const Button* FindButton(std::string_view name) const;
  const std::vector<Axis>& axes() const { return axes_; }
  const std::vector<Button>& buttons() const { return buttons_; }

  /// The game's keyboard layout for its on-screen controls:
  ///   "Horizontal": LeftArrow/A  -  RightArrow/D      "Vertical": DownArrow/S  -  UpArrow/W
  ///   "CameraX":    J  -  L                           "CameraY":  K  -  I
  ///   "Handbrake": Space   "GearUp": E   "GearDown": Q   "CameraMode": C   "Restart": R
  ///   "ShowSkeleton": B
  static KeyMapping Default();

 private:
  std::vector<Axis> axes_;
  std::vector<Button> buttons_;
};

}  // namespace engine
