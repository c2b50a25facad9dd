#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine {

/// How the texture's pixels are meant to be stored on the GPU. The CPU copy is always 8-bit RGBA.
enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

/// A 2D image with a CPU copy of its pixels that the frontend uploads. Pixels are row-major from
/// the bottom row up: element y * width + x is column x of row y, row 0 at the bottom. Writes
/// change the CPU copy; `Apply()` publishes them (moves `version()`), so the frontend uploads once
/// per Apply. Held by `std::shared_ptr<Texture2D>`.
class Texture2D : public Object {
 public:
  static constexpr int kMaxSize = 16384;

  /// A texture of width x height transparent black pixels; sizes outside 1..16384 are clamped
  /// into that range with an error line.
  Texture2D(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA32,
            bool mipChain = true);
  static std::shared_ptr<Texture2D> Create(int width, int height,
                                           TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
                                           std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }
  /// Levels of the mip chain (1 without mipmaps).
  int mipmapCount() const;

  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode);
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode);

  /// The CPU copy (what the last Apply published plus any later writes).
  const std::vector<Color32>& pixels32() const { return pixels_; }
  std::vector<Color32> GetPixels32() const { return pixels_; }
  /// Each needs exactly width x height entries; otherwise an error line and nothing changes.
  bool SetPixels32(std::span<const Color32> pixels);
  /// Float colours, converted with Color::ToColor32 (clamped to 0..1 and rounded).
  bool SetPixels(std::span<const Color> pixels);
  /// Out-of-range coordinates are clamped (clamp wrap) or wrapped (repeat, mirror as repeat).
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);

  /// Resizes to a new blank image (transparent black).
  bool Reinitialize(int width, int height);

  /// Publishes the pixel writes to the frontend.
  void Apply(bool updateMipmaps = true);
  /// Moves on every Apply and on changes of size, filter or wrap mode.
  std::uint64_t version() const { return version_; }

 private:
  std::size_t IndexOf(int x, int y) const;

  int width_ = 1;
  int height_ = 1;
  TextureFormat format_;
  bool mipChain_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  std::vector<Color32> pixels_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
