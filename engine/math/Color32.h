#pragma once

#include <cstdint>

namespace engine {

/// A colour as four bytes in memory order r, g, b, a (0..255 each): the layout of 32-bit RGBA pixels.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  bool operator==(const Color32&) const = default;
};
static_assert(sizeof(Color32) == 4, "Color32 is a packed 4-byte pixel");

}  // namespace engine
