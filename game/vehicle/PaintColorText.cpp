// The paint colour's text form, stored under "CurrentCarColor".
#include <array>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/services/Culture.h"
#include "game/vehicle/PaintColorText.h"

namespace PaintColorText {

std::string ColorToHex(const engine::Color& color) {
  const engine::Culture culture = engine::Culture::Current();
  return culture.FormatFloat(color.r) + ":" + culture.FormatFloat(color.g) + ":" +
         culture.FormatFloat(color.b);
}

engine::Color HexToColor(std::string_view text) {
  const engine::Culture culture = engine::Culture::Current();
  std::array<float, 3> rgb{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    // A part that ran to the end of the text leaves start one past its size, so this catches
    // missing parts. For "1:0.5" the third pass finds start 6 against size 5. A trailing ":"
    // leaves start equal to the size, and the empty part goes to the parser.
    if (start > text.size()) {
      engine::Log::Warning("Paint colour \"{}\" does not hold three numbers; using black", text);
      return engine::Color::black;
    }
    // With no further ":" the search gives npos, which the minimum cuts to the text's end.
    const std::size_t end = std::min(text.find(':', start), text.size());
    if (!culture.TryParseFloat(text.substr(start, end - start), rgb[i])) {
      engine::Log::Warning("Paint colour \"{}\" does not hold three numbers; using black", text);
      return engine::Color::black;
    }
    start = end + 1;
  }
  return engine::Color{rgb[0], rgb[1], rgb[2], 1.0f};
}

}  // namespace PaintColorText
