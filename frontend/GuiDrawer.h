#pragma once

struct ImFont;

namespace engine {
class ImmediateGui;
}

namespace frontend {

/// Draws the immediate-mode GUI's elements of the last GUI pass with Dear ImGui: labels (text
/// from the top-left of their rectangle, wrapped to its width), boxes (a dark panel with the text
/// centred at the top) and buttons (a raised panel with the text centred).
class GuiDrawer {
 public:
  static constexpr float kFontSize = 14.0f;

  explicit GuiDrawer(ImFont* font) : font_(font) {}
  void Draw(const engine::ImmediateGui& gui) const;

 private:
  ImFont* font_;
};

}  // namespace frontend
