#pragma once

#include "engine/core/Object.h"

namespace engine {

/// One post-processing effect's settings inside a VolumeProfile. `active` switches the effect on
/// or off without removing it from the profile.
class VolumeComponent : public ScriptableObject {
 public:
  ~VolumeComponent() override = default;

  bool active() const { return active_; }
  void SetActive(bool active) { active_ = active; }

 private:
  bool active_ = true;
};

}  // namespace engine
