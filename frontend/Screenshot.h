#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace frontend {

/// An 8-bit RGBA picture, rows from the top down (as in a PNG file).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  /// The pixel at column x of row y counted from the top; (0, 0, 0, 0) outside the picture.
  std::uint32_t At(int x, int y) const;
  std::uint8_t Channel(int x, int y, int c) const;
};

/// Reading back what was drawn and writing it as PNG (stb_image_write).
class Screenshot {
 public:
  /// The bound framebuffer's colour at `width` x `height` from the bottom-left, flipped so that
  /// the first row is the top.
  static Image Read(int width, int height);
  /// Creates the parent folder when needed; false (after a log line) when the file cannot be
  /// written.
  static bool WritePng(const std::filesystem::path& path, const Image& image);
};

}  // namespace frontend
