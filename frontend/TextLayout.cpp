/*
 * Turns styled runs into positioned pieces in two passes. The first walks the runs word by word,
 * measures each word and fills lines, starting a new one at a newline or when the width runs out.
 * The second needs the finished line widths and line count to align the block, so no position is
 * known until all text is wrapped. Nothing is kept between calls.
 */
#include "frontend/TextLayout.h"

#include <imgui.h>

#include <algorithm>

namespace frontend {
namespace {

struct Piece {
  std::string text;
  std::size_t run = 0;
  float width = 0.0f;
};

struct Line {
  std::vector<Piece> pieces;
  float width = 0.0f;
};

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx), so é, two bytes long, counts
// as one.
std::size_t Utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Pixels per character for a monospace run, 0 for a proportional one. An em value scales with the
// font: 0.6 em at 20 px gives 12.
float Advance(const engine::TextRun& run, float size) {
  if (run.monospace <= 0.0f) return 0.0f;
  return run.monospaceEm ? run.monospace * size : run.monospace;
}

float Measure(ImFont* font, float size, const engine::TextRun& run, const std::string& text) {
  const float fixed = Advance(run, size);
  if (fixed > 0.0f) return fixed * static_cast<float>(Utf8Length(text));
  return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

}  // namespace

std::vector<PlacedText> TextLayout::Layout(const std::vector<engine::TextRun>& runs, ImFont* font, float size,
                                           glm::vec2 rectMin, glm::vec2 rectSize, engine::TextAnchor anchor) {
  std::vector<Line> lines(1);
  const float maxWidth = rectSize.x > 0.0f ? rectSize.x : FLT_MAX;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& text = runs[r].text;
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '\n') {
        lines.emplace_back();
        ++i;
        continue;
      }
      // A word with the spaces before it.
      std::size_t j = i;
      while (j < text.size() && text[j] == ' ') ++j;
      while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
      std::string word = text.substr(i, j - i);
      float w = Measure(font, size, runs[r], word);
      Line& line = lines.back();
      // The first test keeps a word wider than the rectangle on the line it starts, so no empty
      // line comes before it. A wrapped word loses its leading spaces and must be measured again.
      if (line.width > 0.0f && line.width + w > maxWidth + 0.5f) {
        lines.emplace_back();
        const std::size_t start = word.find_first_not_of(' ');
        word = start == std::string::npos ? std::string() : word.substr(start);
        w = Measure(font, size, runs[r], word);
      }
      Line& target = lines.back();
      if (!target.pieces.empty() && target.pieces.back().run == r) {
        target.pieces.back().text += word;
        target.pieces.back().width += w;
      } else {
        target.pieces.push_back(Piece{word, r, w});
      }
      target.width += w;
      i = j;
    }
  }

  const float lineHeight = size * 1.15f;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // Anchor values count row by row: 5 gives column 2 and row 1, right and middle.
  const int column = static_cast<int>(anchor) % 3;  // left, centre, right
  const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
  float y = rectMin.y;
  if (row == 1) y += (rectSize.y - blockHeight) * 0.5f;
  if (row == 2) y += rectSize.y - blockHeight;

  std::vector<PlacedText> out;
  for (const Line& line : lines) {
    float x = rectMin.x;
    if (column == 1) x += (rectSize.x - line.width) * 0.5f;
    if (column == 2) x += rectSize.x - line.width;
    for (const Piece& p : line.pieces) {
      if (!p.text.empty())
        out.push_back(PlacedText{{x, y}, p.text, runs[p.run].color, Advance(runs[p.run], size)});
      x += p.width;
    }
    y += lineHeight;
  }
  return out;
}

}  // namespace frontend
