#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

/// The paint colour's text form, stored under "CurrentCarColor": written by the garage, read by the
/// car. The garage reaches it as `UI_GameManager::ColorToHex/HexToColor`.
namespace PaintColorText {

/// "r:g:b" in the current culture's shortest float text, e.g. 1:0.5:0 (or 1:0,5:0).
std::string ColorToHex(const engine::Color& color);
/// Splits at every ":" and reads parts 0, 1 and 2 as floats in the current culture, alpha 1;
/// further parts are ignored. A text without three such numbers gives opaque black (the reader's
/// default "0:0:0") and a warning line.
engine::Color HexToColor(std::string_view text);

}  // namespace PaintColorText
