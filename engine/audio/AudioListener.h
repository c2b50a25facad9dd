#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioWorld;

/// The ears of the scene: spatial sources are heard from its transform. `volume()` is the master
/// volume of all sound (0..1) and `pause()` pauses every source; both belong to the current
/// runtime (AudioWorld), not to one listener.
class AudioListener : public Component {
 public:
  AudioListener();

  static float volume();
  /// Clamped to 0..1.
  static void SetVolume(float volume);
  static bool pause();
  static void SetPause(bool paused);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioWorld* world_ = nullptr;
};

}  // namespace engine
