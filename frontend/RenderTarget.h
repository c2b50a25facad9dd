#pragma once

namespace frontend {

/// The framebuffer the scene is drawn into: colour and depth at the render-scaled size, with an
/// optional multisampled copy that is resolved before the result is shown. Reallocated only when
/// the size or the sample count changes.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// Makes the target `width` x `height` pixels with `samples` (1 = no multisampling), holding
  /// half floats when `hdr` (colours above 1 survive), else 8 bits a channel.
  void Ensure(int width, int height, int samples, bool hdr = false);
  /// Binds the framebuffer to draw into (the multisampled one when there is one).
  void BindForDrawing() const;
  /// Resolves multisampling and copies the picture into the bound default framebuffer, scaled
  /// to `width` x `height` with linear filtering.
  void PresentTo(unsigned framebuffer, int width, int height) const;

  /// Resolves multisampling into the single-sampled colour texture.
  void Resolve() const;
  unsigned colorTexture() const { return colorTexture_; }
  bool hdr() const { return hdr_; }

  /// The single-sampled framebuffer holding the finished picture.
  unsigned framebuffer() const { return resolved_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  bool hdr_ = false;
  unsigned resolved_ = 0;  // framebuffer with a colour texture
  unsigned colorTexture_ = 0;
  unsigned depth_ = 0;
  unsigned multisampled_ = 0;
  unsigned msColor_ = 0;
  unsigned msDepth_ = 0;
};

}  // namespace frontend
