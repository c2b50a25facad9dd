#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// A piece of text drawn in one style.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  /// Fixed advance per character (0: the font's own spacing); in ems when `monospaceEm`, else
  /// in font units (pixels at the label's size).
  float monospace = 0.0f;
  bool monospaceEm = false;

  bool SameStyle(const TextRun& o) const {
    return color == o.color && bold == o.bold && italic == o.italic && monospace == o.monospace &&
           monospaceEm == o.monospaceEm;
  }
};

/// Splits rich text into runs of plain text and style. Tags: <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA>
/// or a colour name (black, blue, green, orange, purple, red, white, yellow, cyan, magenta, grey,
/// gray; optionally in quotes) … </color>; <mspace=N>, <mspace=Nem>, <mspace=Npx> … </mspace>;
/// <b> … </b>; <i> … </i>. Tags nest; a closing tag ends the innermost open tag of its kind.
/// Anything that is not a well-formed known tag stays in the text as written.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor);

/// The text without its tags (what the runs hold, joined).
std::string StripRichText(std::string_view text);

}  // namespace engine
