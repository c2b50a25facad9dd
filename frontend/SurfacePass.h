#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/ShaderProgram.h"

namespace engine {
class Material;
}

namespace frontend {

class MeshCache;
class TextureCache;
class ShadowPass;

/// Draws the frame's meshes for one camera: opaque items first (near to far), then transparent
/// ones from far to near with alpha blending, each with its material colour, vertex colours, main
/// texture and the frame's lights (hemisphere ambient, the shadowed directional light, up to four
/// more). A material's smoothness ("_Glossiness", else "_Smoothness") adds a clear coat: a sun
/// highlight and the sky reflected by Fresnel's law, strongest at grazing angles.
/// Wireframe materials draw the barycentric edges of their vertex colours.
class SurfacePass {
 public:
  static constexpr int kMaxLights = 4;

  SurfacePass();

  /// A material's smoothness 0..1 ("_Glossiness", else "_Smoothness"; 0 when unset).
  static float SmoothnessOf(const engine::Material* material);

  /// The opaque items of `list` for `camera`; `shadow` is null when no light casts shadows this
  /// frame. Keeps the transparent ones for `DrawTransparent`.
  void DrawOpaque(const DrawList& list, const CameraItem& camera, const ShadowPass* shadow, MeshCache& meshes,
                  TextureCache& textures);
  /// The transparent items kept by the last `DrawOpaque`, blended far to near.
  void DrawTransparent(MeshCache& meshes, TextureCache& textures);


 private:
  struct Locations {
    int model, normalMatrix, viewProjection, lightViewProjection, color, mode, hasNormals, hasTexture,
        texture, ambientSky, ambientGround, zenith, horizon, ground, smoothness, cameraPosition, sunOn, sunDirection, sunColor, shadows, shadowStrength, shadowBias,
        shadowMap, lightCount, lightPosition, lightColor, lightDirection, shadowSoft;
  };
  static Locations Find(const ShaderProgram& p);
  void SetFrameUniforms(const ShaderProgram& p, const Locations& loc, const DrawList& list,
                        const CameraItem& camera, const ShadowPass* shadow, bool& shadowsOn);
  void DrawSorted(std::vector<const frontend::DrawItem*>& items, MeshCache& meshes, TextureCache& textures,
                  bool shadowsOn);
  void DrawItem(const frontend::DrawItem& item, MeshCache& meshes, TextureCache& textures, bool shadowsOn);

  // The wireframe program is separate: its discard would keep the lit one from early depth tests.
  ShaderProgram surface_;
  ShaderProgram wireframe_;
  Locations surfaceLoc_{};
  Locations wireframeLoc_{};
  const ShaderProgram* bound_ = nullptr;
  std::vector<const frontend::DrawItem*> opaque_;
  std::vector<const frontend::DrawItem*> transparent_;
  std::vector<float> depths_;
  std::vector<std::size_t> order_;
  glm::vec3 cameraPosition_{0.0f};
  glm::vec3 cameraForward_{0.0f, 0.0f, 1.0f};
  bool shadowsOn_ = false;
};

}  // namespace frontend
