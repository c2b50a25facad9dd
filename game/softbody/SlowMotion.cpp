/*
 * Passes one slider value to both time and sound: at 1.5 the time scale is set to 1.5 while the
 * pitch parameter gets 1.
 */
#include "game/softbody/SlowMotion.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

namespace Norvane {

void ApplySlowMotion(const engine::Slider* slider, engine::AudioMixer* mixer, std::string_view pitchParameter) {
  if (!slider) return;
  const float value = slider->value();
  engine::Time::SetTimeScale(value);
  if (mixer) mixer->SetFloat(std::string(pitchParameter), std::clamp(value, 0.0f, 1.0f));
}

}  // namespace Norvane
