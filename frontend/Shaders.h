#pragma once

namespace frontend::shaders {

/// GLSL 3.30 sources of the frontend's programs. Attribute slots follow `AttributeSlot`.

/// Lit (or unlit) surface: material colour x vertex colour x main
/// texture, lit by the ambient term, one shadowed directional light and up to four more lights.
/// The fragment stage has no version line: SurfaceVariants puts it and the feature defines first.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;

/// Barycentric wireframe over the surface vertex stage: the vertex colours' edges only.
extern const char* const kWireframeFragment;

/// Depth only, from the shadow-casting light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

/// Unlit coloured geometry in world space (line renderers): position + colour.
extern const char* const kColorVertex;
extern const char* const kColorFragment;

/// Full-screen sky gradient behind a camera that clears to the skybox.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

/// Camera-facing particle quads from one instance per particle (position and size, colour).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace frontend::shaders
