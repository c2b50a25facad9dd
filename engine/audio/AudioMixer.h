#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

/// What an exposed mixer parameter drives in the mix.
enum class MixerParameterTarget {
  None,            // a plain value the game reads back
  Pitch,           // multiplies the pitch of every source routed to the mixer (0..10)
  VolumeDecibels,  // attenuates those sources (dB, -80 = silent, at most +20)
};

/// A mixer asset with named exposed float parameters. Sources routed to it (AudioSource::
/// SetOutputMixer) take its pitch and volume. Held by `std::shared_ptr<AudioMixer>`.
class AudioMixer : public Object {
 public:
  explicit AudioMixer(std::string name = {});
  static std::shared_ptr<AudioMixer> Create(std::string name = {});

  /// Adds (or redefines) an exposed parameter with its default value.
  void ExposeParameter(const std::string& parameter, MixerParameterTarget target, float defaultValue);
  bool HasParameter(const std::string& parameter) const;

  /// False (and nothing changes) for a name that is not exposed; values are clamped to the
  /// target's range; non-finite values are refused.
  bool SetFloat(const std::string& parameter, float value);
  /// False for a name that is not exposed (value untouched).
  bool GetFloat(const std::string& parameter, float& value) const;
  /// Back to the default value; false for an unknown name.
  bool ClearFloat(const std::string& parameter);

  /// The product of every pitch parameter (1 without any).
  float pitch() const;
  /// The linear gain of the summed volume parameters (1 without any).
  float volume() const;

  std::uint64_t version() const { return version_; }

 private:
  struct Parameter {
    MixerParameterTarget target;
    float defaultValue;
    float value;
  };
  static float Clamp(MixerParameterTarget target, float value);

  std::map<std::string, Parameter> parameters_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
