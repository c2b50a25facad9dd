#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "frontend/ImGuiLayer.h"

namespace engine {
class InputModule;
class KeyMapping;
}  // namespace engine

namespace frontend {

/// The touch-style controls over the game view: two sticks ("Horizontal"/"Vertical" to drive,
/// "CameraX"/"CameraY" to look) and the buttons the game reads ("Handbrake", "GearUp",
/// "GearDown", "CameraMode", "Restart", "ShowSkeleton"), worked with the mouse, plus a key-help
/// line built from the keyboard mapping. A press that starts on a control holds it until the
/// button is let go; a stick reads the pointer's offset from its centre (-1..1, +Y up), a button
/// is held while the pointer stays on it. Values go to the input module's virtual axes and
/// buttons only when they change, so a scripted input's values are not overwritten. A stick or
/// button is shown, takes presses and has its keys in the key help only while an enabled
/// component reads it (`InputModule::HasControlReader`, see engine::ControlReaders): the gear
/// buttons with the native car, no driving controls in the menu; the keys work regardless.
class OnScreenControls {
 public:
  struct Stick {
    std::string axisX, axisY;
    glm::vec2 centre{0.0f};  // window pixels, top-left origin
    float radius = 1.0f;
    glm::vec2 value{0.0f};
    bool shown = false;
  };
  struct Button {
    std::string name;
    std::string label;
    glm::vec2 min{0.0f}, max{0.0f};  // window pixels, top-left origin
    bool held = false;
    bool shown = false;
  };

  OnScreenControls();

  /// Places the controls for a window of `width` x `height` pixels.
  void Layout(int width, int height);
  /// Reads the pointer (window pixels, top-left origin; button 0) and feeds the changes.
  void Update(const UiPointer& pointer, engine::InputModule& input);
  /// Draws the controls and the key-help line on ImGui's foreground layer.
  void Draw() const;

  /// "←/→ A/D steer · ..." from the mapping (the keys of hidden buttons left out; rebuilt when
  /// the shown buttons change).
  void SetKeyHelp(const engine::KeyMapping& mapping);
  const std::string& keyHelp() const { return keyHelp_; }

  const std::array<Stick, 2>& sticks() const { return sticks_; }
  const std::vector<Button>& buttons() const { return buttons_; }
  /// The button named `name`, or null.
  const Button* FindButton(const std::string& name) const;
  /// Whether the stick that carries that axis is shown.
  bool AxisShown(const std::string& axis) const;

 private:
  enum class Capture { None, LeftStick, RightStick, Button };

  std::array<Stick, 2> sticks_;
  std::vector<Button> buttons_;
  std::string keyHelp_;
  std::unique_ptr<engine::KeyMapping> mapping_;  // the mapping the key help was built from
  Capture capture_ = Capture::None;
  std::size_t capturedButton_ = 0;
  bool wasDown_ = false;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace frontend
