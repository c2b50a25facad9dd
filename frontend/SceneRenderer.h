#pragma once

#include <chrono>
#include <memory>

#include "frontend/DrawList.h"
#include "frontend/GizmoPass.h"
#include "frontend/LinePass.h"
#include "frontend/MeshCache.h"
#include "frontend/ParticlePass.h"
#include "frontend/PostProcessPass.h"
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
  int shadowResolution = ShadowPass::kDefaultSize;
  PostProcessSettings post;
};

/// Milliseconds each pass of the last profiled frame took (the GPU finished between passes).
struct PassTimes {
  double shadow = 0, surfaces = 0, transparent = 0, lines = 0, post = 0;
};

/// Draws a frame's draw list: for every camera in order, its shadow map, its clear (sky,
/// colour, depth or nothing), the meshes, the lines and the particles, into a render-scaled target that is then
/// copied to the window's framebuffer (through the post-processing chain when bloom or HDR is on). A frame without cameras is black.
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

  /// With profiling on, every pass waits for the GPU and is timed (benchmarks only: it slows
  /// the frame).
  void SetProfiling(bool on) { profiling_ = on; }
  bool profiling() const { return profiling_; }
  const PassTimes& passTimes() const { return times_; }

  MeshCache& meshes() { return meshes_; }
  const RenderTarget& target() const { return target_; }
  const ParticlePass& particles() const { return particles_; }
  const ShadowPass& bakedShadow() const { return bakedShadow_; }
  /// Metres around the camera the baked light's shadow map covers.
  static constexpr float kBakedShadowRadius = 100.0f;

 private:
  void DrawSky(const CameraItem& camera);
  /// Profiling: adds the time since the last mark to `slot`.
  void Mark(double& slot);

  TextureCache& textures_;
  bool profiling_ = false;
  PassTimes times_;
  std::chrono::steady_clock::time_point mark_;
  MeshCache meshes_;
  RenderTarget target_;
  std::unique_ptr<ShadowPass> shadow_;
  ShadowPass bakedShadow_;
  SurfacePass surfaces_;
  LinePass lines_;
  ParticlePass particles_;
  GizmoPass gizmos_;
  PostProcessPass post_;
  ShaderProgram sky_;
  unsigned skyVao_ = 0;
  int locSkyInverse_ = -1, locZenith_ = -1, locHorizon_ = -1, locGround_ = -1;
};

}  // namespace frontend
