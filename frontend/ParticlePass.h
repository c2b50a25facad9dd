#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/ShaderProgram.h"

namespace engine {
class ParticleSystem;
}

namespace frontend {

class TextureCache;

/// Draws the frame's particle systems as camera-facing quads, far systems first, each system in
/// one instanced draw call: its live particles' positions, sizes and colours go into one
/// streaming buffer (one instance per particle) and a four-corner strip is expanded in the vertex
/// stage. Blended over the scene without writing depth; additive when the material's shader
/// names "Additive". Without a texture a particle is a soft round disc.
class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  void Draw(const DrawList& list, const CameraItem& camera, TextureCache& textures);

  /// Particles and draw calls of the last Draw (tests and the benchmark).
  int drawnParticles() const { return drawnParticles_; }
  int drawCalls() const { return drawCalls_; }

  /// One particle as the vertex stage reads it.
  struct Instance {
    glm::vec4 positionSize;  // world position, size
    glm::vec4 color;
  };
  /// Writes the live particles of `system` in world space into `out` (cleared first).
  static void Fill(const engine::ParticleSystem& system, std::vector<Instance>& out);

 private:
  ShaderProgram program_;
  int locViewProjection_ = -1, locRight_ = -1, locUp_ = -1, locTint_ = -1, locHasTexture_ = -1,
      locTexture_ = -1;
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  std::vector<Instance> instances_;
  std::vector<std::pair<float, const engine::ParticleSystem*>> order_;
  int drawnParticles_ = 0;
  int drawCalls_ = 0;
};

}  // namespace frontend
