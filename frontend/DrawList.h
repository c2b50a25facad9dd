#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/LayerMask.h"

namespace engine {
class Mesh;
class Material;
class LineRenderer;
class Camera;
class ParticleSystem;
}  // namespace engine

namespace frontend {

/// How a material is drawn, from its shader name and render queue.
enum class SurfaceMode { Lit = 0, Unlit = 1, Wireframe = 2 };

/// One mesh to draw with one material, gathered from the render model for a frame.
struct DrawItem {
  const engine::Mesh* mesh = nullptr;
  const engine::Material* material = nullptr;  // null: white, lit
  glm::mat4 model{1.0f};
  /// The index range drawn: the item's sub-mesh (every index when `indexCount` is -1).
  int firstIndex = 0;
  int indexCount = -1;
  int layer = 0;
  SurfaceMode mode = SurfaceMode::Lit;
  bool transparent = false;
  bool castShadows = true;
  bool receiveShadows = true;
  /// On a static object (or below one): a caster of the baked lights' shadows.
  bool isStatic = false;
};

/// A light of the frame, in world space.
struct LightItem {
  enum class Kind { Directional, Point, Spot } kind = Kind::Directional;
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // the way the light travels
  glm::vec3 color{1.0f};                  // colour x intensity
  float range = 10.0f;
  float spotAngle = 30.0f;  // full cone, degrees
  bool shadows = false;
  bool softShadows = true;  // a wide filter; hard: one comparison a pixel
  /// A baked light: it lights the scene as a lightmap would, its shadows only from static
  /// objects, in a map drawn once for the region around the camera.
  bool baked = false;
  float shadowStrength = 1.0f;
  engine::LayerMask cullingMask = engine::LayerMask::Everything();
};

/// A camera of the frame.
struct CameraItem {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  /// Viewport in fractions of the target (x, y, width, height from the bottom-left).
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
  enum class Clear { Sky, Color, Depth, Nothing } clear = Clear::Sky;
  glm::vec4 background{0.19f, 0.3f, 0.47f, 1.0f};
  engine::LayerMask cullingMask = engine::LayerMask::Everything();
};

/// What one frame draws: cameras in draw order, lights, meshes, line renderers and particle systems.
struct DrawList {
  std::vector<CameraItem> cameras;
  std::vector<LightItem> lights;
  std::vector<DrawItem> items;
  std::vector<const engine::LineRenderer*> lines;
  std::vector<const engine::ParticleSystem*> particles;
  void Clear() {
    particles.clear();
    cameras.clear();
    lights.clear();
    items.clear();
    lines.clear();
  }
};

/// The directional light drawn as the sun: the first realtime one, else the first baked one.
inline const LightItem* SunOf(const DrawList& list) {
  const LightItem* baked = nullptr;
  for (const LightItem& l : list.lights) {
    if (l.kind != LightItem::Kind::Directional) continue;
    if (!l.baked) return &l;
    if (!baked) baked = &l;
  }
  return baked;
}

}  // namespace frontend
