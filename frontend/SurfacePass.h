#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/ShaderProgram.h"

namespace frontend {

class MeshCache;
class TextureCache;
class ShadowPass;

/// Draws the frame's meshes for one camera: opaque items first, then transparent ones from far
/// to near with alpha blending, each with its material colour, vertex colours, main texture and
/// the frame's lights (ambient, the shadowed directional light, up to four more).
class SurfacePass {
 public:
  static constexpr int kMaxLights = 4;

  SurfacePass();

  /// `shadow` is null when no light casts shadows this frame.
  void Draw(const DrawList& list, const CameraItem& camera, const ShadowPass* shadow, MeshCache& meshes,
            TextureCache& textures);

  void SetAmbient(const glm::vec3& ambient) { ambient_ = ambient; }

 private:
  void DrawItem(const frontend::DrawItem& item, MeshCache& meshes, TextureCache& textures, bool shadowsOn);

  ShaderProgram program_;
  struct Locations {
    int model, normalMatrix, viewProjection, lightViewProjection, color, mode, hasNormals, hasTexture,
        texture, ambient, cameraPosition, sunOn, sunDirection, sunColor, shadows, shadowStrength, shadowBias,
        shadowMap, lightCount, lightPosition, lightColor, lightDirection;
  } loc_{};
  glm::vec3 ambient_{0.32f, 0.34f, 0.38f};
  std::vector<const frontend::DrawItem*> transparent_;
  std::vector<float> depths_;
};

}  // namespace frontend
