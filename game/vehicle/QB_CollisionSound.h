#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Norvane {

class QB_SoftBody;

/// Impact sounds of a soft body: every collision event of the body on its object is graded by its
/// strength (light from `lightThreshold`, medium from `mediumThreshold`, heavy from
/// `highThreshold`) and the grade's clip plays once on the audio source of this object (or of its
/// nearest parent that has one). Events within `collisionCooldown` seconds of scaled time of the
/// last accepted one are ignored; an accepted event too weak to sound still starts the cooldown.
class QB_CollisionSound : public engine::Component {
 public:
  enum class ImpactGrade { None, Light, Medium, Heavy };

  QB_CollisionSound();
  ~QB_CollisionSound() override;

  // Editor-set configuration.
  std::shared_ptr<engine::AudioClip> lightImpactSound;
  std::shared_ptr<engine::AudioClip> mediumImpactSound;
  std::shared_ptr<engine::AudioClip> heavyImpactSound;
  float lightThreshold = 1.0f;
  float mediumThreshold = 5.0f;
  float highThreshold = 9.0f;
  float collisionCooldown = 0.2f;  ///< seconds of scaled time between two accepted events

  /// The soft body's collision event calls it; the contact point is not used.
  void HandleCollision(float impactForce, const glm::vec3& contactPoint);

  /// The grade an accepted impact of that strength gets.
  ImpactGrade Grade(float impactForce) const;
  /// Clips of that grade played so far.
  int played(ImpactGrade grade) const { return played_[static_cast<std::size_t>(grade)]; }
  /// The source the clips play on (null when the object and its parents have none).
  engine::AudioSource* source() const { return audioSource.get(); }

  const char* TypeName() const override { return "Norvane::QB_CollisionSound"; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<QB_SoftBody> softBody;
  float lastCollisionTime = 0.0f;
  engine::Event<float, glm::vec3>::Token collisionToken_ = 0;
  bool subscribed_ = false;
  std::array<int, 4> played_{};
};

}  // namespace Norvane
