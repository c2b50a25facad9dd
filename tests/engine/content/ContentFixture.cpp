/*
 * Fills a two-colour RGBA image in memory and turns it into PNG bytes through the engine's
 * encoder.
 */
#include "tests/engine/content/ContentFixture.h"
#include "engine/content/PngEncoder.h"


namespace content_test {

std::string MakePng(int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixels are packed row by row, four bytes each: in a 2 x 2 image, pixel (1, 1) starts at
      // byte 12.
      unsigned char* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
      p[0] = y == 0 ? 255 : 0;
      p[1] = 0;
      p[2] = y == 0 ? 0 : 255;
      p[3] = 255;
    }
  }
  return engine::EncodePngRgba(width, height, pixels);
}

}  // namespace content_test
