#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

struct ImFont;

namespace frontend {

/// One piece of laid-out text: a run's text (or a part of it) at a position.
struct PlacedText {
  glm::vec2 position{0.0f};  // top-left, window pixels
  std::string text;
  engine::Color color;
  float advance = 0.0f;  // fixed advance per character (monospace runs), 0: the font's own
};

/// Lays styled text runs out in a rectangle: line breaks at "\n", word wrap at the rectangle's
/// width, each line aligned horizontally and the block vertically by the label's anchor, and
/// fixed character advances for monospace runs. Measuring goes through the ImGui font.
class TextLayout {
 public:
  /// `rectMin`/`rectSize` in window pixels (top-left origin); `size` is the font size in pixels.
  static std::vector<PlacedText> Layout(const std::vector<engine::TextRun>& runs, ImFont* font, float size,
                                        glm::vec2 rectMin, glm::vec2 rectSize, engine::TextAnchor anchor);
};

}  // namespace frontend
