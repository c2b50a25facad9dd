/*
 * Creates the default font on the first call and shares that instance afterwards.
 */
#include "engine/ui/Font.h"

namespace engine {

const std::shared_ptr<Font>& Font::BuiltinDefault() {
  static const std::shared_ptr<Font> font = std::make_shared<Font>("Default");
  return font;
}

}  // namespace engine
