/*
 * Collects the frame's draw commands, hands out layout rectangles and matches clicks to buttons.
 * Pointer events build clicks in pending_; AfterLateUpdate moves them to frameClicks_, the only
 * list TakeClick reads. The same step drops the old commands and rewinds the layout, so it has to
 * run before the frame's OnGUI calls.
 */
#include "engine/ui/ImmediateGui.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"

namespace engine {

ImmediateGui::ImmediateGui(Runtime& /*runtime*/) {}

ImmediateGui& ImmediateGui::Current() {
  return Runtime::Current().Module<ImmediateGui>();
}

void ImmediateGui::Add(GuiCommand::Kind kind, const Rect& rect, std::string text) {
  commands_.push_back(GuiCommand{kind, rect, std::move(text), color_});
}

bool ImmediateGui::TakeClick(const Rect& rect) {
  for (Click& c : frameClicks_) {
    // Both ends must be inside, so dragging onto or off a button does not click it.
    if (!c.used && rect.Contains(c.down) && rect.Contains(c.up)) {
      c.used = true;
      return true;
    }
  }
  return false;
}

void ImmediateGui::BeginArea(const Rect& area) {
  areas_.push_back(Area{area, 0.0f});
}

void ImmediateGui::EndArea() {
  if (areas_.empty()) {
    Log::Warning("GUI: EndArea without a matching BeginArea");
    return;
  }
  areas_.pop_back();
}

Rect ImmediateGui::NextLayoutRect(int lines) {
  // Two lines take 42 pixels and move the cursor by 44, gap included; a count below 1 is treated
  // as one line.
  const float height = kLineHeight * static_cast<float>(lines < 1 ? 1 : lines);
  if (areas_.empty()) {
    const Rect r(0.0f, screenCursor_, static_cast<float>(Screen::width()), height);
    screenCursor_ += height + kSpacing;
    return r;
  }
  Area& a = areas_.back();
  // Area rectangles are used as given, so a nested area is not offset by the outer one.
  const Rect r(a.rect.x, a.rect.y + a.cursor, a.rect.width, height);
  a.cursor += height + kSpacing;
  return r;
}

void ImmediateGui::LayoutSpace(float pixels) {
  if (areas_.empty()) {
    screenCursor_ += pixels;
  } else {
    areas_.back().cursor += pixels;
  }
}

Vector2 ImmediateGui::ToGui(const Vector2& screen) const {
  return Vector2(screen.x, static_cast<float>(Screen::height()) - screen.y);
}

void ImmediateGui::PointerDown(const Vector2& screenPosition) {
  pressed_ = true;
  pressAt_ = ToGui(screenPosition);
}

void ImmediateGui::PointerUp(const Vector2& screenPosition) {
  if (!pressed_) return;
  pressed_ = false;
  pending_.push_back(Click{pressAt_, ToGui(screenPosition), false});
}

void ImmediateGui::AfterLateUpdate() {
  commands_.clear();
  if (!areas_.empty()) {
    Log::Warning("GUI: {} area(s) were not closed with EndArea", areas_.size());
    areas_.clear();
  }
  screenCursor_ = 0.0f;
  // Clicks that no button took last frame land in pending_ and are cleared there, so a click is
  // offered for one frame only.
  frameClicks_.swap(pending_);
  pending_.clear();
}

}  // namespace engine
