/*
 * Registers an enabled volume with the current render world and guards its blend weight.
 */
#include "engine/render/Volume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/VolumeProfile.h"

namespace engine {

Volume::Volume() {
  SetReceivesCallbacks(false);
}

void Volume::SetWeight(float weight) {
  // std::clamp would let NaN through, so non-finite weights are refused before it.
  if (!std::isfinite(weight)) {
    Log::Warning("Volume on \"{}\": weight {} refused (a finite value is needed); kept as it was",
                 gameObject().name(), weight);
    return;
  }
  weight_ = std::clamp(weight, 0.0f, 1.0f);
}

void Volume::OnEnable() {
  world_ = &RenderWorld::Current();
  world_->Add(*this);
}

void Volume::OnDisable() {
  // Uses the world remembered by OnEnable, since another one may be current by now.
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

}  // namespace engine
