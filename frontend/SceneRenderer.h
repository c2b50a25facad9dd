#pragma once

#include "frontend/DrawList.h"
#include "frontend/GizmoPass.h"
#include "frontend/LinePass.h"
#include "frontend/MeshCache.h"
#include "frontend/ParticlePass.h"
#include "frontend/RenderTarget.h"
#include "frontend/ShaderProgram.h"
#include "frontend/ShadowPass.h"
#include "frontend/SurfacePass.h"

namespace frontend {

class TextureCache;

/// Render settings of a frame, from the quality and pipeline settings.
struct RenderSettings {
  float renderScale = 1.0f;
  int msaaSamples = 1;
  float shadowDistance = 50.0f;
};

/// Draws a frame's draw list: for every camera in order, its shadow map, its clear (sky,
/// colour, depth or nothing), the meshes, the lines and the particles, into a render-scaled target that is then
/// copied to the window's framebuffer. A frame without cameras is black.
class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures);

  /// Draws the frame and copies it into `framebuffer` (0: the window) at `width` x `height`.
  void Render(const DrawList& list, const RenderSettings& settings, int width, int height,
              unsigned framebuffer = 0);
  /// The gizmo shapes drawn over the next frames (null or an idle pass: none).
  void SetGizmos(const engine::GizmoWorld* gizmos) { gizmos_.Prepare(gizmos); }
  /// Releases GPU copies of meshes no longer drawn; once per frame.
  void EndFrame() { meshes_.EndFrame(); }

  MeshCache& meshes() { return meshes_; }
  const RenderTarget& target() const { return target_; }
  const ParticlePass& particles() const { return particles_; }

 private:
  void DrawSky(const CameraItem& camera);

  TextureCache& textures_;
  MeshCache meshes_;
  RenderTarget target_;
  ShadowPass shadow_;
  SurfacePass surfaces_;
  LinePass lines_;
  ParticlePass particles_;
  GizmoPass gizmos_;
  ShaderProgram sky_;
  unsigned skyVao_ = 0;
  int locSkyInverse_ = -1, locZenith_ = -1, locHorizon_ = -1, locGround_ = -1;
};

}  // namespace frontend
