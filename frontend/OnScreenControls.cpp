/*
 * Shows two virtual sticks and a set of buttons, and feeds them to the runtime's input as virtual
 * axes and buttons. Layout places them for the drawable size and must run before Update and Draw,
 * which use the positions and radii it sets. Update shows the controls that have a reader, lets a
 * press capture one of them and sends changed values on; Draw paints the result. A line of key
 * help follows the same visibility and is rebuilt when that changes.
 */
#include "frontend/OnScreenControls.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/input/InputModule.h"
#include "engine/input/KeyMapping.h"

namespace frontend {
namespace {

// The left and top edges are inside, the right and bottom ones outside, so touching rectangles
// never both match.
bool Inside(const OnScreenControls::Button& b, float x, float y) {
  return x >= b.min.x && x < b.max.x && y >= b.min.y && y < b.max.y;
}

// Arrow keys become arrow signs, which lie in the glyph ranges ImGuiLayer asks of the UI font;
// other keys use their engine name.
std::string KeyLabel(engine::KeyCode key) {
  switch (key) {
    case engine::KeyCode::LeftArrow:
      return "\u2190";
    case engine::KeyCode::RightArrow:
      return "\u2192";
    case engine::KeyCode::UpArrow:
      return "\u2191";
    case engine::KeyCode::DownArrow:
      return "\u2193";
    default:
      return std::string(engine::KeyCodeName(key));
  }
}

// Alternative keys for one action, joined by a slash: left and up arrows give "←/↑".
std::string Keys(const std::vector<engine::KeyCode>& keys) {
  std::string out;
  for (engine::KeyCode k : keys) {
    if (!out.empty()) out.push_back('/');
    out.append(KeyLabel(k));
  }
  return out;
}

ImU32 Gray(float value, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(value, value, value, alpha));
}

}  // namespace

OnScreenControls::OnScreenControls() {
  sticks_[0].axisX = "Horizontal";
  sticks_[0].axisY = "Vertical";
  sticks_[1].axisX = "CameraX";
  sticks_[1].axisY = "CameraY";
  buttons_ = {{"Handbrake", "Handbrake"}, {"GearUp", "Gear +"},   {"GearDown", "Gear -"},
              {"CameraMode", "Camera"},   {"Restart", "Restart"}, {"ShowSkeleton", "Skeleton"}};
  // Comes last because building the help looks up the sticks and buttons filled in above.
  SetKeyHelp(engine::KeyMapping::Default());
}

// Both axes of a stick share its visibility, so an axis nobody reads still counts as shown when
// its partner is read. Unknown names give false.
bool OnScreenControls::AxisShown(const std::string& axis) const {
  for (const Stick& s : sticks_) {
    if (s.axisX == axis || s.axisY == axis) return s.shown;
  }
  return false;
}

const OnScreenControls::Button* OnScreenControls::FindButton(const std::string& name) const {
  for (const Button& b : buttons_) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

void OnScreenControls::Layout(int width, int height) {
  width_ = width;
  height_ = height;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Sizes are written for 1280 x 720 and scaled by the tighter side: 1920 x 1080 gives 1.5, 1920 x
  // 720 gives 1. The limits keep controls usable at extremes: 320 x 180 would give 0.25 and gets
  // 0.35.
  const float u = std::clamp(std::min(w / 1280.0f, h / 720.0f), 0.35f, 3.0f);
  const float r = 85.0f * u;
  sticks_[0].centre = {30.0f * u + r, h - 45.0f * u - r};
  sticks_[1].centre = {w - 30.0f * u - r, h - 45.0f * u - r};
  sticks_[0].radius = sticks_[1].radius = r;
  // Takes a centre and a size and stores the corners; a name that matches no button changes
  // nothing.
  const auto place = [&](const char* name, float cx, float cy, float bw, float bh) {
    for (Button& b : buttons_) {
      if (b.name == name) {
        b.min = {cx - bw * 0.5f, cy - bh * 0.5f};
        b.max = {cx + bw * 0.5f, cy + bh * 0.5f};
      }
    }
  };
  // A column left of the right stick. At scale 1 and width 1280 the stick's left edge is at 1080
  // and the column centre at 990, so the 130 wide buttons end at 1055, 25 pixels short of it.
  const float column = sticks_[1].centre.x - r - 90.0f * u;
  place("Handbrake", column, h - 80.0f * u, 130.0f * u, 60.0f * u);
  place("GearDown", column, h - 160.0f * u, 130.0f * u, 48.0f * u);
  place("GearUp", column, h - 220.0f * u, 130.0f * u, 48.0f * u);
  // The three buttons stack 56 units apart and are 46 high, which leaves gaps of 10: skeleton 73
  // to 119, restart 129 to 175, camera 185 to 231.
  place("CameraMode", w - 90.0f * u, 208.0f * u, 150.0f * u, 46.0f * u);  // below the scene's menu button
  place("ShowSkeleton", w - 90.0f * u, 96.0f * u, 150.0f * u, 46.0f * u);
  place("Restart", w - 90.0f * u, 152.0f * u, 150.0f * u, 46.0f * u);
}

void OnScreenControls::Update(const UiPointer& pointer, engine::InputModule& input) {
  bool changed = false;
  for (Button& b : buttons_) {
    // A button appears only while something reads its control, so each scene shows just what it
    // uses.
    const bool shown = input.HasControlReader(b.name);
    changed = changed || shown != b.shown;
    b.shown = shown;
  }
  for (Stick& s : sticks_) {
    const bool shown = input.HasControlReader(s.axisX) || input.HasControlReader(s.axisY);
    changed = changed || shown != s.shown;
    s.shown = shown;
  }
  // The help lists visible controls only, so it is rebuilt from the stored mapping. A copy is
  // passed because SetKeyHelp replaces mapping_.
  if (changed && mapping_) SetKeyHelp(engine::KeyMapping(*mapping_));
  // A negative x means there is no pointer, which counts as released even if the button flag is
  // set.
  const bool down = pointer.down[0] && pointer.x >= 0.0f;
  const glm::vec2 p(pointer.x, pointer.y);
  // Capture happens only on the frame the press begins. Dragging onto a control with the button
  // already down does not take it, and a captured control keeps the pointer until release.
  if (down && !wasDown_) {
    // A new press: the control under the pointer takes it (buttons before the sticks' circles,
    // which may reach under them on small screens).
    capture_ = Capture::None;
    for (std::size_t i = 0; i < buttons_.size() && capture_ == Capture::None; ++i) {
      if (buttons_[i].shown && Inside(buttons_[i], p.x, p.y)) {
        capture_ = Capture::Button;
        capturedButton_ = i;
      }
    }
    for (std::size_t i = 0; i < sticks_.size() && capture_ == Capture::None; ++i) {
      if (sticks_[i].shown && glm::length(p - sticks_[i].centre) <= sticks_[i].radius) {
        capture_ = i == 0 ? Capture::LeftStick : Capture::RightStick;
      }
    }
  } else if (!down) {
    capture_ = Capture::None;
  }
  wasDown_ = down;

  for (std::size_t i = 0; i < sticks_.size(); ++i) {
    Stick& s = sticks_[i];
    // A stick that is not captured falls back to zero, which recentres it on release.
    glm::vec2 value(0.0f);
    if (capture_ == (i == 0 ? Capture::LeftStick : Capture::RightStick)) {
      // Scaled to the radius: with a radius of 85, a pointer 51 right and 68 above the centre
      // gives (0.6, 0.8).
      value = (p - s.centre) / s.radius;
      value.y = -value.y;  // screen y runs down, the axis up
      const float len = glm::length(value);
      // Beyond the rim only the direction counts: 170 pixels to the right gives (2, 0), cut to (1,
      // 0).
      if (len > 1.0f) value /= len;
    }
    // Only changes are sent, so an idle stick does not keep writing its axis; letting go sends a
    // single 0.
    if (value.x != s.value.x) input.SetVirtualAxis(s.axisX, value.x);
    if (value.y != s.value.y) input.SetVirtualAxis(s.axisY, value.y);
    s.value = value;
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    Button& b = buttons_[i];
    // Sliding off a captured button releases it and sliding back presses it again, while other
    // buttons stay untouched.
    const bool held = capture_ == Capture::Button && capturedButton_ == i && Inside(b, p.x, p.y);
    if (held != b.held) input.SetVirtualButton(b.name, held);
    b.held = held;
  }
}

// Must run inside an ImGui frame. The foreground list puts the controls above ImGui's windows.
void OnScreenControls::Draw() const {
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  for (const Stick& s : sticks_) {
    if (!s.shown) continue;
    const ImVec2 c(s.centre.x, s.centre.y);
    draw->AddCircleFilled(c, s.radius, Gray(0.1f, 0.28f), 48);
    draw->AddCircle(c, s.radius, Gray(1.0f, 0.55f), 48, 2.0f);
    // The axis points up and the screen down, so y is subtracted: a value of (0, 1) puts the knob
    // on the top of the rim.
    const ImVec2 knob(c.x + s.value.x * s.radius, c.y - s.value.y * s.radius);
    const bool active = s.value != glm::vec2(0.0f);
    draw->AddCircleFilled(knob, s.radius * 0.38f, Gray(1.0f, active ? 0.85f : 0.5f), 32);
  }
  for (const Button& b : buttons_) {
    if (!b.shown) continue;
    const ImVec2 lo(b.min.x, b.min.y), hi(b.max.x, b.max.y);
    draw->AddRectFilled(lo, hi, b.held ? Gray(0.95f, 0.8f) : Gray(0.1f, 0.45f), 8.0f);
    draw->AddRect(lo, hi, Gray(1.0f, 0.7f), 8.0f, 0, 2.0f);
    const ImVec2 size = ImGui::CalcTextSize(b.label.c_str());
    // Centres the label: between 100 and 230, a text 50 wide starts at (330 - 50) / 2 = 140.
    draw->AddText(ImVec2((lo.x + hi.x - size.x) * 0.5f, (lo.y + hi.y - size.y) * 0.5f),
                  b.held ? Gray(0.05f, 1.0f) : Gray(1.0f, 1.0f), b.label.c_str());
  }
  if (!keyHelp_.empty()) {
    const ImVec2 size = ImGui::CalcTextSize(keyHelp_.c_str());
    const ImVec2 at((static_cast<float>(width_) - size.x) * 0.5f,
                    static_cast<float>(height_) - size.y - 8.0f);
    draw->AddRectFilled(ImVec2(at.x - 8.0f, at.y - 3.0f), ImVec2(at.x + size.x + 8.0f, at.y + size.y + 3.0f),
                        Gray(0.0f, 0.45f), 4.0f);
    draw->AddText(at, Gray(1.0f, 0.95f), keyHelp_.c_str());
  }
}

// Builds the help line from the mapping, axes first and then buttons, leaving out hidden controls.
// Update calls it again when visibility changes.
void OnScreenControls::SetKeyHelp(const engine::KeyMapping& mapping) {
  // Kept so that Update can rebuild the text without being handed the mapping.
  mapping_ = std::make_unique<engine::KeyMapping>(mapping);
  struct Entry {
    const char* name;
    const char* label;
  };
  static constexpr Entry kAxes[] = {
      {"Horizontal", "steer"}, {"Vertical", "drive"}, {"CameraX", "look"}, {"CameraY", ""}};
  static constexpr Entry kButtons[] = {{"Handbrake", "handbrake"}, {"GearUp", "gear up"},
                                       {"GearDown", "gear down"},  {"CameraMode", "camera"},
                                       {"Restart", "restart"},     {"ShowSkeleton", "skeleton"}};
  std::string help;
  const auto add = [&help](const std::string& part) {
    if (!help.empty()) help.append("   ");
    help.append(part);
  };
  std::string lookKeys;
  for (const Entry& e : kAxes) {
    const engine::KeyMapping::Axis* axis = mapping.FindAxis(e.name);
    if (!axis || !AxisShown(e.name)) continue;
    // Pairs of keys, negative first: "←/→ A/D".
    std::string keys;
    // Only complete pairs are listed: two negative keys and one positive key give one pair.
    for (std::size_t i = 0; i < std::min(axis->negative.size(), axis->positive.size()); ++i) {
      if (!keys.empty()) keys.push_back(' ');
      keys.append(KeyLabel(axis->negative[i]));
      keys.push_back('/');
      keys.append(KeyLabel(axis->positive[i]));
    }
    // The two camera axes share one entry. Their keys are collected and added at CameraY, which
    // therefore has to come after CameraX in kAxes and needs no label of its own.
    if (std::string(e.name).starts_with("Camera")) {
      if (!lookKeys.empty()) lookKeys.push_back(' ');
      lookKeys.append(keys);
      if (std::string(e.name) == "CameraY") add(lookKeys + " look");
    } else {
      add(keys + " " + e.label);
    }
  }
  for (const Entry& e : kButtons) {
    const Button* shown = FindButton(e.name);
    // Only a button that exists on screen and is hidden is left out; a name without an on-screen
    // button would still be listed.
    if (shown && !shown->shown) continue;
    // An action with no keys bound gets no entry, so no label stands without a key.
    if (const engine::KeyMapping::Button* b = mapping.FindButton(e.name); b && !b->keys.empty()) {
      add(Keys(b->keys) + " " + e.label);
    }
  }
  keyHelp_ = help;
}

}  // namespace frontend
