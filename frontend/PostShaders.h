#pragma once

namespace frontend::shaders {

/// Full-screen programs of the post-processing chain (GLSL 3.30). All share one vertex stage: a
/// triangle that covers the screen, with texture coordinates 0..1.
extern const char* const kFullScreenVertex;
/// Bright pass: the part of each colour above the bloom threshold, into a quarter-size texture.
extern const char* const kBloomPrefilterFragment;
/// One direction of a separable Gaussian blur.
extern const char* const kBlurFragment;
/// Scene + tinted bloom x intensity, then the tone curve when the scene was drawn in HDR.
extern const char* const kCompositeFragment;

}  // namespace frontend::shaders
