/*
 * Encodes RGBA pixels as PNG in memory, with stb_image_write appending its output to a string
 * through a callback.
 */
#include "engine/content/PngEncoder.h"

#include <stb_image_write.h>

namespace engine {

std::string EncodePngRgba(int width, int height, std::span<const std::uint8_t> rgba) {
  // The signs are tested first, because a negative size would become huge when cast to size_t. A 2
  // x 2 image needs exactly 16 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return {};
  }
  std::string out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
      },
      &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

}  // namespace engine
