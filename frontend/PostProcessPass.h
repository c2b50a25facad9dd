#pragma once

#include <glm/glm.hpp>

#include "frontend/ShaderProgram.h"

namespace frontend {

/// What the post-processing chain does this frame, from the global volume and the pipeline.
struct PostProcessSettings {
  bool hdr = false;  // the scene target holds floats; the composite applies the tone curve
  bool bloom = false;
  float bloomThreshold = 0.9f;
  float bloomIntensity = 1.0f;
  float bloomScatter = 0.7f;  // 0..1: how far the glow spreads
  glm::vec3 bloomTint{1.0f};
  bool active() const { return hdr || bloom; }
};

/// The post-processing chain after the scene: a bright pass into a quarter-size texture, a
/// separable Gaussian blur (more passes with more scatter), and the composite of scene and bloom
/// with the tone curve, written into the output framebuffer at its size.
class PostProcessPass {
 public:
  PostProcessPass();
  ~PostProcessPass();
  PostProcessPass(const PostProcessPass&) = delete;
  PostProcessPass& operator=(const PostProcessPass&) = delete;

  /// `scene` is the resolved colour texture of `width` x `height`; the result goes to
  /// `framebuffer` at `outWidth` x `outHeight`.
  void Apply(const PostProcessSettings& settings, unsigned scene, int width, int height, unsigned framebuffer,
             int outWidth, int outHeight);

 private:
  void EnsureBloomTargets(int width, int height);
  void ReleaseBloomTargets();

  ShaderProgram prefilter_, blur_, composite_;
  int locPrefilterSource_ = -1, locPrefilterTexel_ = -1, locThreshold_ = -1;
  int locBlurSource_ = -1, locBlurStep_ = -1;
  int locScene_ = -1, locBloom_ = -1, locBloomOn_ = -1, locBloomColor_ = -1, locToneMap_ = -1;
  unsigned vao_ = 0;
  unsigned framebuffers_[2] = {0, 0};
  unsigned textures_[2] = {0, 0};
  int bloomWidth_ = 0, bloomHeight_ = 0;
};

}  // namespace frontend
