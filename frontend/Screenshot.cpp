/*
 * Reads the bound framebuffer into a top-down picture and writes pictures out as PNG. Both halves
 * and the pixel accessors share one layout: four bytes a pixel, rows packed without padding. Read
 * needs a current GL context, WritePng only the picture.
 */
#include "frontend/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "engine/content/PngEncoder.h"
#include "engine/core/Log.h"
#include "engine/services/FileIo.h"

namespace frontend {

// Packs the pixel as 0xRRGGBBAA, so opaque red is 0xFF0000FF.
std::uint32_t Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Widened before multiplying, so large pictures do not overflow int. In a picture 10 wide, pixel
  // (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) |
         (std::uint32_t{rgba[i + 2]} << 8) | std::uint32_t{rgba[i + 3]};
}

// Channels 0 to 3 are red, green, blue and alpha; any index out of range gives 0.
std::uint8_t Image::Channel(int x, int y, int c) const {
  if (x < 0 || y < 0 || x >= width || y >= height || c < 0 || c > 3) return 0;
  return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                  4 +
              static_cast<std::size_t>(c)];
}

Image Screenshot::Read(int width, int height) {
  Image image;
  // Negative sizes become 0 and yield an empty picture, which WritePng refuses.
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
  // A larger alignment left set elsewhere could pad the rows and break the stride used below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  // GL delivers the bottom row first: at height 3, output row 0 comes from row 2.
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(image.height - 1 - y) * row, row);
  }
  // The window's alpha is whatever blending left there; a screenshot is opaque.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool Screenshot::WritePng(const std::filesystem::path& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0) {
    engine::Log::Error("Screenshot \"{}\" not written: the picture is empty", path.string());
    return false;
  }
  std::error_code ec;
  // The error_code overload does not throw; the write below decides the result.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::string png = engine::EncodePngRgba(image.width, image.height, image.rgba);
  // Written whole or reported: a full disk or a closed pipe fails the run instead of leaving a
  // cut-off picture behind.
  if (const std::error_code written = png.empty() ? std::make_error_code(std::errc::invalid_argument)
                                                  : engine::file_io::WriteOutputFile(path, png)) {
    engine::Log::Error("Screenshot \"{}\" could not be written: {}", path.string(), written.message());
    return false;
  }
  return true;
}

}  // namespace frontend
