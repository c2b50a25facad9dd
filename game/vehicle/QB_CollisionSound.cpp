/*
 * Turns collision events of a soft body into one-shot sounds. Awake resolves the audio source and
 * the body and subscribes; each event then passes a cooldown gate, is graded by force and picks a
 * clip. OnDestroy needs the token saved at subscription, because the registered lambda holds a raw
 * pointer to this component.
 */
#include "game/vehicle/QB_CollisionSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/softbody/QB_SoftBody.h"

namespace Norvane {

QB_CollisionSound::QB_CollisionSound() = default;
QB_CollisionSound::~QB_CollisionSound() = default;

void QB_CollisionSound::Awake() {
  audioSource = gameObject().GetComponentInParent<engine::AudioSource>();
  softBody = GetComponent<QB_SoftBody>();
  if (QB_SoftBody* body = softBody.get()) {
    collisionToken_ = body->OnCollision.Add(
        [this](float impactForce, glm::vec3 contactPoint) { HandleCollision(impactForce, contactPoint); });
    subscribed_ = true;
  }
}

void QB_CollisionSound::OnDestroy() {
  if (QB_SoftBody* body = softBody.get(); body && subscribed_) body->OnCollision.Remove(collisionToken_);
  subscribed_ = false;
}

// Tests run from the strongest threshold down, so the thresholds must ascend: with the defaults,
// 6.0 fails 9 and passes 5, giving Medium. NaN fails every comparison and grades None.
QB_CollisionSound::ImpactGrade QB_CollisionSound::Grade(float impactForce) const {
  if (impactForce >= highThreshold) return ImpactGrade::Heavy;
  if (impactForce >= mediumThreshold) return ImpactGrade::Medium;
  if (impactForce >= lightThreshold) return ImpactGrade::Light;
  return ImpactGrade::None;
}

void QB_CollisionSound::HandleCollision(float impactForce, const glm::vec3& /*contactPoint*/) {
  const float now = engine::Time::ElapsedTime();
  if (now - lastCollisionTime < collisionCooldown) return;
  lastCollisionTime = now;
  const ImpactGrade grade = Grade(impactForce);
  const std::shared_ptr<engine::AudioClip>* clip = nullptr;
  switch (grade) {
    case ImpactGrade::Heavy:
      clip = &heavyImpactSound;
      break;
    case ImpactGrade::Medium:
      clip = &mediumImpactSound;
      break;
    case ImpactGrade::Light:
      clip = &lightImpactSound;
      break;
    case ImpactGrade::None:
      return;
  }
  engine::AudioSource* source = audioSource.get();
  // The cooldown has already restarted here, so an event without a clip or source stays silent yet
  // still holds off the next ones, and it is not counted.
  if (!*clip || !source) return;
  source->PlayOneShot(*clip, 1.0f);
  ++played_[static_cast<std::size_t>(grade)];
}

}  // namespace Norvane
