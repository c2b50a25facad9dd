/*
 * Keeps named parameters and folds them into one pitch factor and one gain. Values are clamped on
 * the way in, so `pitch` and `volume` only combine what is stored. Every successful change moves
 * the version, even when the value stays the same.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(std::string name) {
  SetName(std::move(name));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  return std::make_shared<AudioMixer>(std::move(name));
}

float AudioMixer::Clamp(MixerParameterTarget target, float value) {
  switch (target) {
    case MixerParameterTarget::Pitch:
      return std::clamp(value, 0.0f, 10.0f);
    case MixerParameterTarget::VolumeDecibels:
      return std::clamp(value, -80.0f, 20.0f);
    case MixerParameterTarget::None:
      break;
  }
  return value;
}

void AudioMixer::ExposeParameter(const std::string& parameter, MixerParameterTarget target,
                                 float defaultValue) {
  // Non-finite input is replaced before clamping, because `std::clamp` lets NaN through.
  // Redefining a parameter also discards its current value.
  const float v = Clamp(target, std::isfinite(defaultValue) ? defaultValue : 0.0f);
  parameters_[parameter] = Parameter{target, v, v};
  ++version_;
}

bool AudioMixer::HasParameter(const std::string& parameter) const {
  return parameters_.contains(parameter);
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
  const auto it = parameters_.find(parameter);
  if (it == parameters_.end() || !std::isfinite(value)) return false;
  it->second.value = Clamp(it->second.target, value);
  ++version_;
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
  const auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  value = it->second.value;
  return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
  const auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  it->second.value = it->second.defaultValue;
  ++version_;
  return true;
}

float AudioMixer::pitch() const {
  float p = 1.0f;
  for (const auto& [name, parameter] : parameters_) {
    if (parameter.target == MixerParameterTarget::Pitch) p *= parameter.value;
  }
  return p;
}

// Adding decibels multiplies gains: two parameters at -20 sum to -40, and 10^(-40/20) gives 0.01.
float AudioMixer::volume() const {
  float db = 0.0f;
  bool any = false;
  for (const auto& [name, parameter] : parameters_) {
    if (parameter.target != MixerParameterTarget::VolumeDecibels) continue;
    db += parameter.value;
    any = true;
  }
  if (!any) return 1.0f;
  // The floor applies to the sum, so -50 and -30 together give exact silence instead of 0.0001.
  if (db <= -80.0f) return 0.0f;
  // The cap also applies to the sum: two parameters at +20 give a gain of 10, not 100.
  return std::pow(10.0f, std::min(db, 20.0f) / 20.0f);
}

}  // namespace engine
