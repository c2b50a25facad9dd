#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// A text label. Under a canvas it is laid out in its RectTransform; on an object under no
/// canvas it is a label in the world at its transform (font size in hundredths of a world
/// unit). With `richText` the text's tags (see ParseRichText) style it; `runs()` gives the
/// styled pieces the frontend draws, coloured from the label's colour.
class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::shared_ptr<Font>& font() const { return font_; }
  /// Null restores the built-in default font.
  void SetFont(std::shared_ptr<Font> font);
  int fontSize() const { return fontSize_; }
  /// At least 1.
  void SetFontSize(int size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
  bool richText() const { return richText_; }
  void SetRichText(bool rich);

  /// The styled pieces of the text (one plain run when richText is off).
  const std::vector<TextRun>& runs() const;
  /// The text without tags.
  std::string plainText() const;

 private:
  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  mutable std::vector<TextRun> runs_;
  mutable bool runsValid_ = false;
  mutable Color runsColor_;
};

}  // namespace engine
