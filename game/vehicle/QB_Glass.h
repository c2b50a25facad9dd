#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Material;
class MeshRenderer;
class ParticleSystem;
class Template;
}  // namespace engine

namespace Norvane {

class QB_SoftBody;

/// The car's windows. Listens to the soft body on its object; the first deformation event whose
/// average deformation reaches `threshold` breaks the glass: one of `sounds` plays once on
/// `audioSource` (volume scale 0.3), every renderer in `renderers` gets `brokenMaterial` in its
/// window slot (`materialNumbers`, parallel to `renderers`), the burst made at start plays where it
/// is and stays there, and the component removes itself. Missing pieces are skipped silently.
///
/// The glass breaks once: the removal only happens at the end of the frame, so a frame of several
/// fixed steps would otherwise break it again in each of them.
class QB_Glass : public engine::Component {
 public:
  static constexpr float kSoundVolumeScale = 0.3f;

  QB_Glass();
  ~QB_Glass() override;

  // Editor-set configuration.
  std::vector<std::shared_ptr<engine::AudioClip>> sounds;  ///< breaking sounds, one picked at random
  float threshold = 1.0f;                                  ///< average deformation that breaks it
  engine::Ref<engine::AudioSource> audioSource;            ///< plays the breaking sound
  std::vector<int> materialNumbers;                        ///< per renderer, its window slot
  std::shared_ptr<engine::Material> brokenMaterial;
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;  ///< parallel to materialNumbers
  std::shared_ptr<engine::Template> particles;               ///< the glass burst
  glm::vec3 particlesPosition{0.0f};  ///< the burst's offset from this object, in world axes

  /// Breaks the glass when `avgDeformation` reaches the threshold (the soft body's deformation
  /// event calls it).
  void HandleDeformation(float avgDeformation);

  bool broken() const { return broken_; }
  /// The burst instance made at start (null without a template or a node to ride on).
  engine::ParticleSystem* burst() const { return inst.get(); }

  const char* TypeName() const override { return "Norvane::QB_Glass"; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  /// Plays a random breaking sound; false when there is none to play or nothing to play it on.
  bool PlaySound();
  void SwapMaterials();
  /// Plays the burst and leaves it where it is; false without one.
  bool ReleaseBurst();

  engine::Ref<QB_SoftBody> softBody;
  engine::Ref<engine::ParticleSystem> inst;
  engine::Event<float>::Token deformationToken_ = 0;
  bool subscribed_ = false;
  bool broken_ = false;
};

}  // namespace Norvane
