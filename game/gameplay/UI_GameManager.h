#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

/// The garage screen of the driving scene. Its static paint-colour functions give the text form
/// of the stored "CurrentCarColor": red, green and blue written in the current culture's number
/// format and joined by ":" (alpha is not stored).
class UI_GameManager : public engine::Component {
 public:
  /// "r:g:b" in the current culture's shortest float text, e.g. 1:0.5:0 (or 1:0,5:0).
  static std::string ColorToHex(const engine::Color& color);
  /// Splits at every ":" and reads parts 0, 1 and 2 as floats in the current culture, alpha 1;
  /// further parts are ignored. A text without three such numbers gives opaque black (the
  /// reader's default "0:0:0") and a warning line.
  static engine::Color HexToColor(std::string_view text);

  const char* TypeName() const override { return "UI_GameManager"; }
};
