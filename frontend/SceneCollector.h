#pragma once

#include "frontend/DrawList.h"
#include "frontend/PostProcessPass.h"

namespace engine {
class RenderWorld;
class Material;
}  // namespace engine

namespace frontend {

/// Reads the render model of a runtime (its live cameras, lights, mesh and line renderers) into
/// a frame's draw list: world matrices, material modes, layers and shadow flags.
class SceneCollector {
 public:
  /// `shadowsAllowed` is the quality switch: off, no light casts shadows.
  static void Collect(const engine::RenderWorld& world, bool shadowsAllowed, DrawList& out);
  /// Bloom of the global volume that wins (the highest priority; the first of equals) when its
  /// profile holds an active Bloom, scaled by the volume's weight; `hdr` from the pipeline.
  /// Local volumes do not apply.
  static PostProcessSettings PostProcessOf(const engine::RenderWorld& world, bool hdr);
  /// The drawing mode of a material's shader ("Unlit/...", "...Wireframe...", else lit).
  static SurfaceMode ModeOf(const engine::Material* material);
  /// Blended after the opaque pass: render queue 2500 and above, or a shader named transparent,
  /// fade, sprite or particle.
  static bool IsTransparent(const engine::Material* material);
};

}  // namespace frontend
