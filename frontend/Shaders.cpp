/*
 * Holds the GLSL sources, which work together through matching names: each fragment input must be
 * an output of the vertex stage it is linked with. kSurfaceVertex has the outputs that both
 * kSurfaceFragment and kWireframeFragment read; the other pairs share a name prefix. Mesh-like
 * stages agree on attribute locations (0 position, 1 normal, 2 colour, 3 UV), while particles use
 * a layout of their own. kSurfaceFragment alone has no #version line: that line and the feature
 * defines must be put in front of it before compiling.
 */
#include "frontend/Shaders.h"

namespace frontend::shaders {

// Works out the world position once and reuses it for lighting, the camera and the shadow lookup.
// Normals get their own matrix, since the model matrix would tilt them under uneven scaling, and
// are normalised per fragment because interpolation shortens them. vLightClip stays homogeneous:
// the fragment stage divides by w and maps -1..1 to 0..1, so x = 0.5 at w = 1 reads the map at
// 0.75. Points beyond the map's sides or far end count as lit.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vLightClip;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = aUv;
  vLightClip = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Compiled once per feature set (see SurfaceVariants): the software rasteriser runs both sides of
// a branch on a uniform, so what an item does not use is left out of its program. The defines:
// LIT (else unlit), HAS_TEXTURE, HAS_NORMALS, SUN, SHADOWS (0 none, 1 hard, 2 soft), GLOSSY and
// POINT_LIGHTS.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vLightClip;
out vec4 fragColor;

const int kMaxLights = 4;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uAmbientSky;     // hemisphere ambient: from above and from below
uniform vec3 uAmbientGround;
uniform vec3 uZenith;         // the sky a glossy surface reflects
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uSmoothness;    // a clear coat with highlight and reflection
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;   // direction the light travels
uniform vec3 uSunColor;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform sampler2DShadow uShadowMap;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];   // xyz, w = range
uniform vec4 uLightColor[kMaxLights];      // rgb x intensity, w = cos of the spot half-angle (-1: point)
uniform vec3 uLightDirection[kMaxLights];

#if SHADOWS > 0
float Shadow(vec3 n, vec3 l) {
  vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - clamp(dot(n, l), 0.0, 1.0);
  float bias = uShadowBias * (1.0 + 4.0 * slope);
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float z = p.z - bias;
#if SHADOWS == 2
  // Four bilinear comparison taps a texel off the centre: a smooth 4 x 4 texel filter.
  float lit = texture(uShadowMap, vec3(p.xy + vec2(-1.0, -1.0) * texel, z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(1.0, -1.0) * texel, z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-1.0, 1.0) * texel, z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(1.0, 1.0) * texel, z));
  lit *= 0.25;
#else
  // One comparison at the texel's centre: a hard edge.
  vec2 centre = (floor(p.xy / texel) + 0.5) * texel;
  float lit = step(0.5, texture(uShadowMap, vec3(centre, z)));
#endif
  return mix(1.0, lit, uShadowStrength);
}
#endif

void main() {
  vec4 albedo = uColor * vColor;
#if HAS_TEXTURE
  albedo *= texture(uTexture, vUv);
#endif
#if !LIT
  fragColor = albedo;
#else
#if HAS_NORMALS
  vec3 n = normalize(vNormal);
  if (dot(n, n) < 0.5) n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#else
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#endif
  // Two-sided: a face seen from behind is lit like its front.
  vec3 toCamera = normalize(uCameraPosition - vWorld);
  if (dot(n, toCamera) < 0.0) n = -n;
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 coat = vec3(0.0);  // what a glossy surface adds over its colour
#if GLOSSY
  // Schlick's Fresnel term: a few percent facing the viewer, a mirror at grazing angles (the
  // rim that outlines panels and dents).
  float ndv = max(dot(n, toCamera), 0.0);
  float fresnel = 0.04 + 0.96 * pow(1.0 - ndv, 5.0);
  vec3 r = reflect(-toCamera, n);
  vec3 sky = r.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(r.y)) : mix(uHorizon, uGround, sqrt(-r.y));
  coat += sky * fresnel * uSmoothness;
#endif
#if SUN
  vec3 l = -uSunDirection;
  float ndl = max(dot(n, l), 0.0);
#if SHADOWS > 0
  float shadow = ndl > 0.0 ? Shadow(n, l) : 1.0;
#else
  float shadow = 1.0;
#endif
  light += uSunColor * ndl * shadow;
#if GLOSSY
  if (ndl > 0.0) {
    // Normalised Blinn-Phong highlight; smoother paint gives a smaller, brighter spot.
    vec3 h = normalize(l + toCamera);
    float shininess = exp2(1.0 + 10.0 * uSmoothness);
    float f = 0.04 + 0.96 * pow(1.0 - max(dot(h, toCamera), 0.0), 5.0);
    float spec = (shininess + 8.0) / 25.1327 * pow(max(dot(n, h), 0.0), shininess);
    coat += uSunColor * (spec * f * ndl * shadow);
  }
#endif
#endif
#if POINT_LIGHTS
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float d = length(toLight);
    vec3 l = toLight / max(d, 1e-4);
    float range = uLightPosition[i].w;
    float fall = clamp(1.0 - d / max(range, 1e-4), 0.0, 1.0);
    fall *= fall;
    if (uLightColor[i].w > -1.0) {
      float cosAngle = dot(-l, uLightDirection[i]);
      fall *= smoothstep(uLightColor[i].w, mix(uLightColor[i].w, 1.0, 0.2), cosAngle);
    }
    light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fall;
  }
#endif
  fragColor = vec4(albedo.rgb * light + coat, albedo.a);
#endif
}
)";

// Needs triangles whose three corners are coloured pure red, green and blue; each component then
// falls to 0 at the edge opposite its corner. fwidth gives the change per pixel, so the line has
// full strength up to about one pixel from an edge and is gone at two. If a component changes by
// 0.01 a pixel, width is 0.02, and a value of 0.015 gives a strength of 0.5. That strength goes
// into alpha, so the soft side shows only with blending; discarded fragments write no depth
// either.
const char* const kWireframeFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vLightClip;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  // The vertex colours are the barycentric coordinates of the fragment in its triangle: keep a
  // line about two pixels wide along the inside of each edge, drawn in the interpolated colour.
  vec3 bary = vColor.rgb;
  vec3 width = fwidth(bary) * 2.0;
  vec3 edge = smoothstep(width * 0.5, width, bary);
  float line = 1.0 - min(min(edge.x, edge.y), edge.z);
  if (line < 0.05) discard;
  fragColor = vec4(vColor.rgb * uColor.rgb, uColor.a * line);
}
)";

// The model matrix is already multiplied into the uniform, which therefore has to be set anew for
// each mesh. Only location 0 is read, so buffers laid out for the surface shader fit unchanged.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjectionModel;
void main() { gl_Position = uLightViewProjectionModel * vec4(aPosition, 1.0); }
)";

// Depth is written without any fragment code. No texture or alpha is looked at, so a see-through
// part of a mesh casts the same shadow as a solid one.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// There is no model matrix: positions must already be in world space. Colour sits at location 2 as
// in the surface layout, and location 1 is not read.
const char* const kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The uniform tints the vertex colour, alpha included: white leaves it unchanged, and alpha 0.5 on
// 0.5 gives 0.25.
const char* const kColorFragment = R"(#version 330 core
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vColor * uColor; }
)";

// The points under each corner on the near and far planes, homogeneous: they vary linearly over
// the screen, so the fragment stage divides instead of inverting the projection per pixel.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec4 vFar;
out vec4 vNear;
void main() {
  vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
  vec2 ndc = corners[gl_VertexID];
  vFar = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  vNear = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
  gl_Position = vec4(ndc, 1.0, 1.0);  // at the far plane: drawn where nothing else is
}
)";

// Subtracting the near point from the far one cancels the camera position and leaves the ray's
// direction, which also holds for orthographic cameras. The blend factor is 0 at the horizon and 1
// straight up or down. Powers below 1 make the colour leave the horizon quickly: at a height of
// 0.1 the factor is about 0.25 above and 0.40 below. abs is required because pow is undefined for
// a negative base.
const char* const kSkyFragment = R"(#version 330 core
in vec4 vFar;
in vec4 vNear;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
  // Up to the zenith, down to the ground, with one power a pixel.
  bool above = dir.y >= 0.0;
  float t = pow(abs(dir.y), above ? 0.6 : 0.4);
  fragColor = vec4(mix(uHorizon, above ? uZenith : uGround, t), 1.0);
}
)";

// Expands one particle into a square facing the viewer. Vertex ids 0 to 3 give the corners (-1,
// -1), (1, -1), (-1, 1) and (1, 1), the order of a triangle strip. Both attributes must therefore
// advance per instance, or the corners of one square would come from different particles. The w
// component is the full edge length when uRight and uUp are unit vectors: size 2 puts the edges 1
// unit either side of the centre.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 aPositionSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  vec3 world = aPositionSize.xyz + (uRight * corner.x + uUp * corner.y) * (0.5 * aPositionSize.w);
  vCorner = corner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Without a texture the square becomes a soft disc: full alpha out to 0.6 of the radius, half at
// 0.8 and none from 1.0, which also empties the corners at about 1.41. With a texture, the corner
// range -1..1 is mapped to UV 0..1. Almost invisible fragments are discarded, so they skip
// blending and any depth write.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
uniform vec4 uTint;
uniform bool uHasTexture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = vColor * uTint;
  if (uHasTexture) {
    c *= texture(uTexture, vCorner * 0.5 + 0.5);
  } else {
    c.a *= 1.0 - smoothstep(0.6, 1.0, length(vCorner));
  }
  if (c.a <= 0.004) discard;
  fragColor = c;
}
)";

}  // namespace frontend::shaders
