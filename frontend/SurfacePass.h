#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/ShaderProgram.h"
#include "frontend/SurfaceVariants.h"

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
    int model, normalMatrix, viewProjection, lightViewProjection, color, texture, ambientSky, ambientGround,
        zenith, horizon, ground, smoothness, cameraPosition, sunDirection, sunColor, shadowStrength,
        shadowBias, shadowMap, lightCount, lightPosition, lightColor, lightDirection;
  };
  /// What every program of a frame is given once, before its first draw.
  struct FrameUniforms {
    glm::mat4 viewProjection{1.0f};
    glm::mat4 lightViewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    bool sun = false;
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 sunColor{1.0f};
    float shadowStrength = 1.0f;
    bool softShadows = true;
    bool shadows = false;
    float shadowBias = 0.0f;
    int lightCount = 0;
    glm::vec4 lightPositions[kMaxLights]{};
    glm::vec4 lightColors[kMaxLights]{};
    glm::vec3 lightDirections[kMaxLights]{};
  };
  /// A compiled program, its uniform locations and the frame it last got its frame uniforms in.
  struct Bound {
    const ShaderProgram* program = nullptr;
    Locations loc{};
    std::uint64_t frame = 0;
  };
  static Locations Find(const ShaderProgram& p);
  static FrameUniforms Gather(const DrawList& list, const CameraItem& camera, const ShadowPass* shadow);
  void ApplyFrame(const ShaderProgram& p, const Locations& loc) const;
  /// Makes `b` the current program, giving it this frame's uniforms first when it has not had them.
  void Use(Bound& b);
  void DrawSorted(std::vector<const frontend::DrawItem*>& items, MeshCache& meshes, TextureCache& textures);
  void DrawItem(const frontend::DrawItem& item, MeshCache& meshes, TextureCache& textures);

  SurfaceVariants variants_;
  std::array<Bound, SurfaceFeatures::kCount> lit_{};
  // The wireframe program is separate: its discard would keep the lit one from early depth tests.
  ShaderProgram wireframeProgram_;
  Bound wireframe_{};
  const ShaderProgram* current_ = nullptr;
  FrameUniforms frame_{};
  std::uint64_t frameNumber_ = 0;
  std::vector<const frontend::DrawItem*> opaque_;
  std::vector<const frontend::DrawItem*> transparent_;
  std::vector<float> depths_;
  std::vector<std::size_t> order_;
  glm::vec3 cameraPosition_{0.0f};
  glm::vec3 cameraForward_{0.0f, 0.0f, 1.0f};
};

}  // namespace frontend
