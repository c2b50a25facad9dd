/*
 * Turns the scene texture into the final picture with full-screen triangles. With bloom on, Apply
 * extracts the bright parts into textures_[0], blurs them back and forth between the two
 * quarter-size textures, and adds the result to the scene in the composite; with bloom off, only
 * the composite runs. The bloom textures are created on first use and kept until the size changes
 * or the pass is destroyed. A GL context must be current throughout.
 */
#include "frontend/PostProcessPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "frontend/PostShaders.h"

namespace frontend {

PostProcessPass::PostProcessPass()
    : prefilter_("bloom prefilter", shaders::kFullScreenVertex, shaders::kBloomPrefilterFragment),
      blur_("bloom blur", shaders::kFullScreenVertex, shaders::kBlurFragment),
      composite_("composite", shaders::kFullScreenVertex, shaders::kCompositeFragment) {
  locPrefilterSource_ = prefilter_.Location("uSource");
  locPrefilterTexel_ = prefilter_.Location("uTexel");
  locThreshold_ = prefilter_.Location("uThreshold");
  locBlurSource_ = blur_.Location("uSource");
  locBlurStep_ = blur_.Location("uStep");
  locScene_ = composite_.Location("uScene");
  locBloom_ = composite_.Location("uBloom");
  locBloomOn_ = composite_.Location("uBloomOn");
  locBloomColor_ = composite_.Location("uBloomColor");
  locToneMap_ = composite_.Location("uToneMap");
  // This vertex array has no attributes, as the vertex stage works from gl_VertexID, but a core
  // profile still refuses to draw without one bound.
  glGenVertexArrays(1, &vao_);
}

PostProcessPass::~PostProcessPass() {
  ReleaseBloomTargets();
  glDeleteVertexArrays(1, &vao_);
}

// GL ignores the name 0 in deletes, so this also works before anything was allocated. The zeroed
// size makes the next EnsureBloomTargets call allocate.
void PostProcessPass::ReleaseBloomTargets() {
  glDeleteFramebuffers(2, framebuffers_);
  glDeleteTextures(2, textures_);
  framebuffers_[0] = framebuffers_[1] = textures_[0] = textures_[1] = 0;
  bloomWidth_ = bloomHeight_ = 0;
}

void PostProcessPass::EnsureBloomTargets(int width, int height) {
  if (width == bloomWidth_ && height == bloomHeight_) return;
  ReleaseBloomTargets();
  bloomWidth_ = width;
  bloomHeight_ = height;
  glGenTextures(2, textures_);
  glGenFramebuffers(2, framebuffers_);
  for (int i = 0; i < 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, textures_[i]);
    // Half floats keep bloom values above 1, which 8-bit channels would clip.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    // The blur samples between texels and relies on linear filtering. The default minifying filter
    // would also expect mipmaps, which these textures lack.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, blur taps beyond an edge would bring in light from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[i], 0);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void PostProcessPass::Apply(const PostProcessSettings& s, unsigned scene, int width, int height,
                            unsigned framebuffer, int outWidth, int outHeight) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  const bool bloom = s.bloom && s.bloomIntensity > 0.0f && prefilter_.valid() && blur_.valid();
  if (bloom) {
    // A 1920 x 1080 scene gives 480 x 270; the lower bound keeps a scene under 4 pixels from
    // giving a size of 0.
    const int bw = std::max(1, width / 4), bh = std::max(1, height / 4);
    EnsureBloomTargets(bw, bh);
    glViewport(0, 0, bw, bh);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
    prefilter_.Use();
    prefilter_.Set(locPrefilterSource_, 0);
    // The texel size is that of the full-size source, since the shader's taps step across source
    // pixels.
    prefilter_.Set(locPrefilterTexel_, glm::vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
    prefilter_.Set(locThreshold_, s.bloomThreshold);
    glBindTexture(GL_TEXTURE_2D, scene);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Each horizontal + vertical pair widens the glow; the spacing grows with the scatter and
    // with the picture's height, so the glow keeps its share of the screen at any size.
    const float scatter = std::clamp(s.bloomScatter, 0.0f, 1.0f);
    // For a scatter of 0.7 and a 1080-pixel scene, bh is 270 and the spacing is 1.55 x 270 / 180 =
    // 2.325 texels. The passes come to 1 + round(0.7) = 2, with steps of 2.325 and 4.65.
    const float spacing = (0.5f + 1.5f * scatter) * static_cast<float>(bh) / 180.0f;
    const int passes = 1 + static_cast<int>(std::lround(scatter));
    blur_.Use();
    blur_.Set(locBlurSource_, 0);
    for (int p = 0; p < passes; ++p) {
      const float step = std::max(spacing, 1.0f) * static_cast<float>(p + 1);
      for (int dir = 0; dir < 2; ++dir) {
        // Direction 0 reads texture 0 and writes texture 1, direction 1 goes back. A texture is
        // thus never read while being written, and every pass ends in textures_[0], which the
        // composite reads.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[1 - dir]);
        glBindTexture(GL_TEXTURE_2D, textures_[dir]);
        blur_.Set(locBlurStep_, dir == 0 ? glm::vec2(step / static_cast<float>(bw), 0.0f)
                                         : glm::vec2(0.0f, step / static_cast<float>(bh)));
        glDrawArrays(GL_TRIANGLES, 0, 3);
      }
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, outWidth, outHeight);
  composite_.Use();
  composite_.Set(locScene_, 0);
  composite_.Set(locBloom_, 1);
  composite_.Set(locBloomOn_, bloom ? 1 : 0);
  composite_.Set(locBloomColor_, s.bloomTint * s.bloomIntensity);
  composite_.Set(locToneMap_, s.hdr ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D, scene);
  // Without bloom unit 1 is left alone, as uBloomOn keeps the shader from sampling it. Unit 0 is
  // made active again afterwards.
  if (bloom) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures_[0]);
    glActiveTexture(GL_TEXTURE0);
  }
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace frontend
