/*
 * Reads PNG files from memory, either just their dimensions or as a finished Texture2D. Both
 * functions check the signature and the length before stb_image sees the data. LoadPngTexture then
 * reads the header, checks the dimensions, decodes, flips the rows and uploads, and returns null
 * with `error` set as soon as a step fails.
 */
#include <stb_image.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/content/BuiltinLoaders.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// Caps the area as well as the sides: 4096 x 4096 is exactly this many pixels and passes, and
// takes 64 MiB as RGBA.
constexpr long long kMaxPixels = 16LL * 1024 * 1024;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Lets unique_ptr release the decoder's buffer on each return path.
struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};
}  // namespace

bool PngImageSize(const std::string& bytes, int& width, int& height) {
  // The length test comes first so memcmp never reads past a short buffer. The upper bound is
  // there because stb_image takes the length as an int.
  if (bytes.size() < sizeof(kPngSignature) ||
      std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) != 0 ||
      bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return false;
  }
  int channels = 0;
  return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &width, &height, &channels) != 0;
}

std::shared_ptr<Texture2D> LoadPngTexture(const std::string& bytes, const std::string& name,
                                          std::string& error) {
  // Only PNG: the decoder's other formats are never offered files from outside.
  if (bytes.size() < sizeof(kPngSignature) ||
      std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) != 0) {
    error = "not a PNG file";
    return nullptr;
  }
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "the file is too large";
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Reads the header only, so the size limits below apply before the decoder allocates memory for
  // the pixels.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "malformed PNG file";
    return nullptr;
  }
  if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize ||
      static_cast<long long>(width) * height > kMaxPixels) {
    error = "the image is too large";
    return nullptr;
  }
  // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
  // count.
  std::unique_ptr<stbi_uc, StbFree> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4));
  if (!pixels) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "malformed PNG file";
    return nullptr;
  }
  // The decoder gives the top row first; textures keep the bottom row first.
  std::vector<Color32> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // With height 3, decoded row 0 goes to row 2, row 1 stays and row 2 goes to row 0. The copy
    // relies on Color32 being four bytes in RGBA order.
    std::memcpy(&rows[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width)],
                pixels.get() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
  }
  auto texture = std::make_shared<Texture2D>(name, width, height);
  if (!texture->SetPixels32(rows)) {
    error = "the pixels were refused";
    return nullptr;
  }
  texture->Apply();
  return texture;
}

}  // namespace engine
