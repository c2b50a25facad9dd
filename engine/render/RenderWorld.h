#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/RuntimeModule.h"

namespace engine {

class Runtime;
class Camera;
class Light;
class MeshRenderer;
class LineRenderer;
class Volume;
class ParticleSystem;
class Canvas;

/// The render model of one runtime: every live (active and enabled) camera, light, mesh renderer,
/// line renderer, post-processing volume, particle system and canvas, in the order they were
/// enabled. Components add themselves in OnEnable and leave in OnDisable, so the frontend draws by
/// walking these lists instead of scanning the scene. `runtime.Module<RenderWorld>()`.
class RenderWorld : public RuntimeModule {
 public:
  explicit RenderWorld(Runtime& runtime);

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
  const std::vector<LineRenderer*>& lineRenderers() const { return lineRenderers_; }
  const std::vector<Volume*>& volumes() const { return volumes_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  /// The first live camera whose object is tagged "MainCamera", else the first live camera, else null.
  Camera* mainCamera() const;

  void Add(Camera& c) { AddTo(cameras_, &c); }
  void Remove(Camera& c) { RemoveFrom(cameras_, &c); }
  void Add(Light& l) { AddTo(lights_, &l); }
  void Remove(Light& l) { RemoveFrom(lights_, &l); }
  void Add(MeshRenderer& r) { AddTo(meshRenderers_, &r); }
  void Remove(MeshRenderer& r) { RemoveFrom(meshRenderers_, &r); }
  void Add(LineRenderer& r) { AddTo(lineRenderers_, &r); }
  void Remove(LineRenderer& r) { RemoveFrom(lineRenderers_, &r); }
  void Add(Volume& v) { AddTo(volumes_, &v); }
  void Remove(Volume& v) { RemoveFrom(volumes_, &v); }
  void Add(ParticleSystem& p) { AddTo(particleSystems_, &p); }
  void Remove(ParticleSystem& p) { RemoveFrom(particleSystems_, &p); }
  void Add(Canvas& c) { AddTo(canvases_, &c); }
  void Remove(Canvas& c) { RemoveFrom(canvases_, &c); }

  /// Gravity the particle systems fall by (times their gravity modifier); the physics world keeps
  /// it equal to its own.
  const glm::vec3& particleGravity() const { return particleGravity_; }
  void SetParticleGravity(const glm::vec3& g) { particleGravity_ = g; }

  /// The render world of the current runtime.
  static RenderWorld& Current();

 private:
  template <class T>
  static void AddTo(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item) {
    std::erase(list, item);
  }

  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<LineRenderer*> lineRenderers_;
  std::vector<Volume*> volumes_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<Canvas*> canvases_;
  glm::vec3 particleGravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
