/*
 * Holds an image's pixels on the CPU and tracks when they should be uploaded again. Pixel writes
 * change only pixels_, and the version moves when Apply is called. Changes of filter, wrap mode or
 * size move it at once. pixels_ always has width_ x height_ entries, which the bulk setters and
 * IndexOf rely on.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

int ClampSize(int size, const std::string& name, const char* axis) {
  if (size >= 1 && size <= Texture2D::kMaxSize) return size;
  Log::Error("Texture '{}': {} {} is outside 1..{}", name, axis, size, Texture2D::kMaxSize);
  return std::clamp(size, 1, Texture2D::kMaxSize);
}

int WrapCoordinate(int v, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
  // The remainder takes the sign of v, so negatives need a shift: -1 in a size of 4 gives -1, then
  // 3.
  const int m = v % size;
  return m < 0 ? m + size : m;
}

}  // namespace

Texture2D::Texture2D(std::string name, int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
  // The name must be set before the sizes are checked, because the error lines read it back and
  // the parameter is moved from here.
  SetName(std::move(name));
  width_ = ClampSize(width, this->name(), "width");
  height_ = ClampSize(height, this->name(), "height");
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{});
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain,
                                             std::string name) {
  return std::make_shared<Texture2D>(std::move(name), width, height, format, mipChain);
}

int Texture2D::mipmapCount() const {
  if (!mipChain_) return 1;
  int levels = 1;
  // Halves the larger side down to 1, rounding down: 256x64 has 9 levels, and a larger side of 5
  // has 3 (5, 2, 1).
  for (int size = std::max(width_, height_); size > 1; size /= 2) ++levels;
  return levels;
}

void Texture2D::SetFilterMode(FilterMode mode) {
  filterMode_ = mode;
  ++version_;
}

void Texture2D::SetWrapMode(TextureWrapMode mode) {
  wrapMode_ = mode;
  ++version_;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() != pixels_.size()) {
    Log::Error("Texture '{}': {} pixels given for a {}x{} texture", name(), pixels.size(), width_, height_);
    return false;
  }
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  return true;
}

bool Texture2D::SetPixels(std::span<const Color> pixels) {
  if (pixels.size() != pixels_.size()) {
    Log::Error("Texture '{}': {} pixels given for a {}x{} texture", name(), pixels.size(), width_, height_);
    return false;
  }
  std::transform(pixels.begin(), pixels.end(), pixels_.begin(), [](const Color& c) { return c.ToColor32(); });
  return true;
}

// Wraps or clamps both axes first, so the index is always inside pixels_. In a 4x2 repeating
// texture, (5, -1) becomes (1, 1), which is index 5.
std::size_t Texture2D::IndexOf(int x, int y) const {
  const int cx = WrapCoordinate(x, width_, wrapMode_);
  const int cy = WrapCoordinate(y, height_, wrapMode_);
  return static_cast<std::size_t>(cy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(cx);
}

Color Texture2D::GetPixel(int x, int y) const {
  return Color::FromColor32(pixels_[IndexOf(x, y)]);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  // Writes outside the image are dropped, unlike reads, which wrap or clamp; a stray write must
  // not land on the opposite edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[IndexOf(x, y)] = color.ToColor32();
}

bool Texture2D::Reinitialize(int width, int height) {
  // A bad size is refused outright here, leaving the old image and version intact, whereas the
  // constructor clamps it.
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    Log::Error("Texture '{}': cannot resize to {}x{}", name(), width, height);
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{});
  ++version_;
  return true;
}

void Texture2D::Apply(bool /*updateMipmaps: the frontend always rebuilds the chain it keeps*/) {
  ++version_;
}

}  // namespace engine
