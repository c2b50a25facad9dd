#pragma once

#include <string_view>

namespace engine {
class AudioMixer;
class Slider;
}  // namespace engine

namespace Norvane {

/// The slow-motion slider of the scene drivers: the engine's time scale becomes the slider's value
/// and the mixer's pitch parameter that value clamped to 0..1. Nothing without a slider; the pitch
/// is left alone without a mixer.
void ApplySlowMotion(const engine::Slider* slider, engine::AudioMixer* mixer, std::string_view pitchParameter);

}  // namespace Norvane
