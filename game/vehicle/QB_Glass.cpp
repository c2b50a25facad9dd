/*
 * Breaks a car's glass once in response to soft-body deformation. Start subscribes to the body and
 * prepares a particle burst on its first node; HandleDeformation then runs the sound, material and
 * burst steps, reports the outcome and requests the component's removal. OnDestroy drops the
 * subscription, whose lambda captures this component. The effects are independent, so the glass
 * counts as broken even when a sound or burst is lacking.
 */
#include "game/vehicle/QB_Glass.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/vehicle/GlassRunStats.h"

namespace Norvane {

QB_Glass::QB_Glass() = default;
QB_Glass::~QB_Glass() = default;

void QB_Glass::Start() {
  engine::Runtime::Current().Module<GlassRunStats>();
  softBody = GetComponent<QB_SoftBody>();
  QB_SoftBody* body = softBody.get();
  if (!body) return;
  deformationToken_ =
      body->OnDeformation.Add([this](float avgDeformation) { HandleDeformation(avgDeformation); });
  subscribed_ = true;

  // The burst rides with the body on its first node until the glass breaks.
  engine::Transform* node = body->nodeBinds.empty() ? nullptr : body->nodeBinds.front().get();
  // The subscription is already in place, so glass without a template or node still breaks, only
  // without a burst.
  if (!particles || !node) return;
  engine::GameObject& burst = engine::Instantiate(*particles, particlesPosition + transform().position(),
                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  burst.transform().SetParent(node, true);
  inst = burst.GetComponent<engine::ParticleSystem>();
}

void QB_Glass::OnDestroy() {
  if (QB_SoftBody* body = softBody.get(); body && subscribed_) body->OnDeformation.Remove(deformationToken_);
  subscribed_ = false;
}

void QB_Glass::HandleDeformation(float avgDeformation) {
  // Negating ">=" makes a NaN average leave the glass whole, while an average equal to the
  // threshold breaks it.
  if (broken_ || !(avgDeformation >= threshold)) return;
  // Set before the effects, so a deformation event arriving during or after them returns at once.
  broken_ = true;
  const bool sound = PlaySound();
  SwapMaterials();
  const bool burst = ReleaseBurst();
  if (auto* stats = engine::Runtime::Current().FindModule<GlassRunStats>()) stats->CountBreak(sound, burst);
  engine::Destroy(*this);
}

bool QB_Glass::PlaySound() {
  engine::AudioSource* source = audioSource.get();
  if (sounds.empty() || !source) return false;
  const int pick = engine::Random::Range(0, static_cast<int>(sounds.size()));
  const std::shared_ptr<engine::AudioClip>& clip = sounds[static_cast<std::size_t>(pick)];
  // A null entry that gets picked means silence; no second pick is made.
  if (!clip) return false;
  source->PlayOneShot(clip, kSoundVolumeScale);
  return true;
}

void QB_Glass::SwapMaterials() {
  // The loop ends with the shorter list, so a renderer without a slot number keeps its materials.
  for (std::size_t i = 0; i < renderers.size() && i < materialNumbers.size(); ++i) {
    engine::MeshRenderer* renderer = renderers[i].get();
    const int slot = materialNumbers[i];
    if (!renderer) continue;
    // Works on a copy of the list: one slot is replaced and the whole list handed back, leaving
    // the other slots as they were. Slot 2 on a renderer with two materials is skipped.
    std::vector<std::shared_ptr<engine::Material>> materials = renderer->sharedMaterials();
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size()) continue;
    materials[static_cast<std::size_t>(slot)] = brokenMaterial;
    renderer->SetSharedMaterials(std::move(materials));
  }
}

bool QB_Glass::ReleaseBurst() {
  engine::ParticleSystem* burst = inst.get();
  if (!burst) return false;
  burst->Play();
  // Detached so that the burst no longer follows the moving node.
  burst->transform().SetParent(nullptr, true);
  return true;
}

}  // namespace Norvane
