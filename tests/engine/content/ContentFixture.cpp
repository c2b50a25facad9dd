#include "tests/engine/content/ContentFixture.h"

#include <stb_image_write.h>

namespace content_test {

std::string MakePng(int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
      p[0] = y == 0 ? 255 : 0;
      p[1] = 0;
      p[2] = y == 0 ? 0 : 255;
      p[3] = 255;
    }
  }
  std::string out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
      },
      &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

}  // namespace content_test
