#include "engine/render/Volume.h"

#include <algorithm>

#include "engine/render/RenderWorld.h"
#include "engine/render/VolumeProfile.h"

namespace engine {

Volume::Volume() {
  SetReceivesCallbacks(false);
}

void Volume::SetWeight(float weight) {
  weight_ = std::clamp(weight, 0.0f, 1.0f);
}

void Volume::OnEnable() {
  world_ = &RenderWorld::Current();
  world_->Add(*this);
}

void Volume::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

}  // namespace engine
