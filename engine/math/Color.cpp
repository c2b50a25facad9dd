/*
 * Blends colours and converts them between floats and bytes.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
  // Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
  return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color Color::Lerp(const Color& from, const Color& to, float t) {
  return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
  // A t outside 0..1 extrapolates: from 0.2 to 0.6 at 1.5 gives 0.8.
  return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
               from.a + (to.a - from.a) * t};
}

Color32 Color::ToColor32() const {
  return Color32{ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Color Color::FromColor32(const Color32& c) {
  return Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace engine
