#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

/// PNG bytes of an 8-bit RGBA image given row by row, the first row at the top (as PNG stores it).
/// Empty when the size does not match the pixel count.
std::string EncodePngRgba(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine
