#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

/// Switches one light's shadows from the stored "Shadows" value at its start: soft shadows when it
/// reads 1 (the default when missing), none otherwise. A missing light is skipped.
class LightShadowSettings : public engine::Component {
 public:
  engine::Ref<engine::Light> sunLight;

  const char* TypeName() const override { return "LightShadowSettings"; }

 protected:
  void Start() override;
};
