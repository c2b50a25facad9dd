#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

/// Keeps either the realtime or the baked sun light of a scene, by the stored "RealtimeLights"
/// value, when the scene is created: 1 or more keeps `realtime` (enabled), 0 or less keeps
/// `baked`. The other light loses its pipeline light data and then its light component. A missing
/// light skips the steps that need it.
class Sun : public engine::Component {
 public:
  engine::Ref<engine::Light> realtime;
  engine::Ref<engine::Light> baked;

  const char* TypeName() const override { return "Sun"; }

 protected:
  void Awake() override;
};
