#pragma once

#include "engine/core/Component.h"

/// The boot object: at creation it keeps its own object alive across scene loads, sets the target
/// frame rate to 60 and loads the scene with build index 1 (the menu).
class GameManager : public engine::Component {
 public:
  const char* TypeName() const override { return "GameManager"; }

 protected:
  void Awake() override;
};
