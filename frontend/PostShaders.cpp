/*
 * Holds the GLSL text of the shaders that PostProcessPass builds: one vertex stage shared by the
 * bright pass, the blur and the composite. Uniform names must match the Location calls there.
 */
#include "frontend/PostShaders.h"

namespace frontend::shaders {

// Vertices 0, 1 and 2 get texture coordinates (0,0), (2,0) and (0,2). Clipping leaves just the
// 0..1 square, with no diagonal seam.
const char* const kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
  vUv = corners[gl_VertexID] * 0.5 + 0.5;
  gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
}
)";

// Scaling the whole colour keeps its hue: with a threshold of 0.9, (1.8, 0.9, 0) is multiplied by
// 0.9 / 1.8 and becomes (0.9, 0.45, 0). The 1e-4 floor avoids dividing by zero on black.
const char* const kBloomPrefilterFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;       // one source texel
uniform float uThreshold;
out vec4 fragColor;
void main() {
  // Four bilinear taps cover the 4 x 4 source texels of one quarter-size texel, so a single
  // bright pixel is never skipped.
  vec3 c = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    vec2 o = (vec2(float(i & 1), float(i >> 1)) * 2.0 - 1.0) * uTexel;
    vec3 s = texture(uSource, vUv + o).rgb;
    float bright = max(max(s.r, s.g), s.b);
    c += s * (max(bright - uThreshold, 0.0) / max(bright, 1e-4));
  }
  fragColor = vec4(c * 0.25, 1.0);
}
)";

// The centre weight plus twice the other two adds up to 1, so blurring keeps the overall
// brightness.
const char* const kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;        // texel offset along the blur direction
out vec4 fragColor;
void main() {
  // A 9-tap Gaussian from five bilinear fetches (pairs of taps merged at their weighted centre).
  const float offset[3] = float[3](0.0, 1.3846154, 3.2307692);
  const float weight[3] = float[3](0.2270270, 0.3162162, 0.0702703);
  vec3 c = texture(uSource, vUv).rgb * weight[0];
  for (int i = 1; i < 3; ++i) {
    c += texture(uSource, vUv + uStep * offset[i]).rgb * weight[i];
    c += texture(uSource, vUv - uStep * offset[i]).rgb * weight[i];
  }
  fragColor = vec4(c, 1.0);
}
)";

// ToneMap leaves 0.5 as it is, while 1.0 becomes 0.7 + 0.3 x (1 - exp(-1)), about 0.89. Negative
// input is raised to 0 first.
const char* const kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform bool uBloomOn;
uniform vec3 uBloomColor;  // tint x intensity
uniform bool uToneMap;
out vec4 fragColor;
// Identity up to the knee, then an exponential shoulder that reaches 1 only at infinity: values
// above 1 stay apart instead of clipping.
vec3 ToneMap(vec3 c) {
  const float knee = 0.7;
  vec3 over = max(c - knee, 0.0);
  vec3 shoulder = knee + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
  return mix(c, shoulder, step(knee, c));
}
void main() {
  vec3 c = texture(uScene, vUv).rgb;
  if (uBloomOn) c += texture(uBloom, vUv).rgb * uBloomColor;
  if (uToneMap) c = ToneMap(max(c, 0.0));
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace frontend::shaders
