/*
 * Owns the framebuffers the scene is drawn into and gets the picture out of them. Ensure comes
 * first and allocates; BindForDrawing then selects the multisampled framebuffer if there is one,
 * else the single-sampled one. Resolve copies the samples into the colour texture, and PresentTo
 * does that itself before copying to another framebuffer. A multisampled_ of 0 is what tells these
 * methods that there is nothing to resolve. The GL context must be current for all of this,
 * destruction included.
 */
#include "frontend/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace frontend {

RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Release() {
  if (resolved_) glDeleteFramebuffers(1, &resolved_);
  if (colorTexture_) glDeleteTextures(1, &colorTexture_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (multisampled_) glDeleteFramebuffers(1, &multisampled_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  // The zeros keep a second Release from deleting anything. Size and sample count stay as they
  // were; Ensure overwrites them right after.
  resolved_ = colorTexture_ = depth_ = multisampled_ = msColor_ = msDepth_ = 0;
}

void RenderTarget::Ensure(int width, int height, int samples, bool hdr) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 1, std::max(maxSamples, 1));
  // The comparison uses the clamped values, so asking for 16 samples where the limit is 8 matches
  // the stored 8 and does not reallocate each time. samples_ starts at 0, which no clamped count
  // equals, so the first call allocates.
  if (width == width_ && height == height_ && samples == samples_ && hdr == hdr_) return;
  Release();
  width_ = width;
  height_ = height;
  samples_ = samples;
  hdr_ = hdr;
  const GLenum format = hdr ? GL_RGBA16F : GL_RGBA8;

  glGenTextures(1, &colorTexture_);
  glBindTexture(GL_TEXTURE_2D, colorTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, GL_RGBA,
               hdr ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &resolved_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    engine::Log::Error("The scene framebuffer ({} x {}) is incomplete", width, height);
  }
  if (samples > 1) {
    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    // The format equals that of the colour texture, so resolving needs no conversion.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &multisampled_);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      engine::Log::Warning("Multisampling x{} is not available; drawing without it", samples);
      glDeleteFramebuffers(1, &multisampled_);
      // Drawing now falls back to resolved_, which has its own depth buffer. samples_ keeps the
      // requested count, so the same request is not retried every frame; the two renderbuffers
      // wait for Release.
      multisampled_ = 0;
    }
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled_ ? multisampled_ : resolved_);
  glViewport(0, 0, width_, height_);
}

// Only colour is copied; depth stays in the multisampled buffer. Both rectangles are the same size
// because GL cannot scale a multisampled blit.
void RenderTarget::Resolve() const {
  if (!multisampled_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Resolving first allows the second copy to scale, for example from 960 x 540 to 1920 x 1080.
// Equal sizes use nearest filtering for an exact copy. On return `framebuffer` is bound for both
// reading and drawing.
void RenderTarget::PresentTo(unsigned framebuffer, int width, int height) const {
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  const bool same = width == width_ && height == height_;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace frontend
