#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "frontend/DrawList.h"
#include "frontend/ShaderProgram.h"

namespace frontend {

class MeshCache;

/// The directional light's shadow map: a depth texture drawn from the light with an orthographic
/// box that covers the camera's view out to the shadow distance. Snapped to whole texels so the
/// edges stay still while the camera moves.
class ShadowPass {
 public:
  static constexpr int kDefaultSize = 2048;

  explicit ShadowPass(int size = kDefaultSize);
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  /// Draws the casters of `list` seen by `light` into the map; `distance` is the shadow distance.
  void Draw(const DrawList& list, const LightItem& light, const CameraItem& camera, float distance,
            MeshCache& meshes);
  /// The baked light's map: only static casters, over a sphere of `radius` around `centre`. Drawn
  /// again only when the light turns, the static casters change or the camera leaves the inner
  /// half of the region; true when it was drawn this time.
  bool DrawBaked(const DrawList& list, const LightItem& light, const CameraItem& camera, float radius,
                 MeshCache& meshes);
  /// Times the baked map was drawn (tests).
  int bakedDraws() const { return bakedDraws_; }

  const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
  unsigned depthTexture() const { return depth_; }
  int size() const { return size_; }
  /// Depth bias in shadow-map depth units, for the receivers.
  float bias() const { return bias_; }

 private:
  void DrawRegion(const DrawList& list, const LightItem& light, engine::LayerMask cameraMask,
                  const glm::vec3& centre, float radius, bool staticOnly, MeshCache& meshes);

  int size_;
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
  ShaderProgram program_;
  int locMatrix_ = -1;
  glm::mat4 lightViewProjection_{1.0f};
  float bias_ = 0.0f;
  // What the baked map was drawn for.
  bool bakedValid_ = false;
  glm::vec3 bakedDirection_{0.0f};
  glm::vec3 bakedCentre_{0.0f};
  float bakedRadius_ = 0.0f;
  std::uint64_t bakedCasters_ = 0;
  int bakedDraws_ = 0;
};

}  // namespace frontend
