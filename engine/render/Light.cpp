/*
 * Clamps light settings as they are stored and registers the light with the current render world
 * while it is enabled.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/render/RenderWorld.h"

namespace engine {

Light::Light() {
  SetReceivesCallbacks(false);
}

void Light::SetIntensity(float intensity) {
  intensity_ = std::max(intensity, 0.0f);
}

void Light::SetRange(float range) {
  range_ = std::max(range, 0.0f);
}

void Light::SetSpotAngle(float degrees) {
  spotAngle_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Light::SetShadowStrength(float strength) {
  shadowStrength_ = std::clamp(strength, 0.0f, 1.0f);
}

void Light::OnEnable() {
  world_ = &RenderWorld::Current();
  world_->Add(*this);
}

void Light::OnDisable() {
  // Uses the world remembered by OnEnable, so removal reaches the one that holds this light.
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

}  // namespace engine
