/*
 * Holds a label's text settings and caches its styled runs, which runs() rebuilds on demand after
 * the text, the rich flag or the colour has changed.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"

namespace engine {

Text::Text() : font_(Font::BuiltinDefault()) {}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  runsValid_ = false;
}

void Text::SetFont(std::shared_ptr<Font> font) {
  // The cached runs stay valid, as they hold no font.
  font_ = font ? std::move(font) : Font::BuiltinDefault();
}

void Text::SetFontSize(int size) {
  fontSize_ = size < 1 ? 1 : size;
}

void Text::SetRichText(bool rich) {
  richText_ = rich;
  runsValid_ = false;
}

const std::vector<TextRun>& Text::runs() const {
  // Runs carry the label's colour, so a colour change is caught by comparing it here.
  if (!runsValid_ || !(runsColor_ == color())) {
    runsColor_ = color();
    if (richText_) {
      runs_ = ParseRichText(text_, runsColor_);
    } else {
      runs_.clear();
      if (!text_.empty()) runs_.push_back(TextRun{text_, runsColor_});
    }
    runsValid_ = true;
  }
  return runs_;
}

std::string Text::plainText() const {
  std::string out;
  for (const TextRun& r : runs()) out += r.text;
  return out;
}

}  // namespace engine
