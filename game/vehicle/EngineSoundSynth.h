#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace Tarquel::Kelm {

class EngineSoundStream;

/// The car's engine sound: a small synthesiser fed every fixed step with the engine speed (rpm)
/// and the car speed (km/h) by the drivetrain. Its pitch and harmonics follow the rpm (firing
/// frequency rpm / 60 x cylinders / 2) and its loudness rises steeply with rpm and a little with
/// speed (loudest at full throttle near the redline, quieter cruising and coasting); below a few
/// hundred rpm the engine fades out. It plays as a looping stream on the object's AudioSource
/// (added when missing) for as long as the component is enabled.
class EngineSoundSynth : public engine::Component {
 public:
  /// Below this engine speed the sound fades towards silence (0 rpm is an engine that is off).
  static constexpr float kStallRPM = 400.0f;

  EngineSoundSynth();
  ~EngineSoundSynth() override;

  // Editor-set; the first five take effect at the next feed, `noiseLevel` and `seed` when the
  // component wakes.
  int cylinders = 4;                  ///< firing strokes per two turns of the crank
  float volume = 0.8f;                ///< overall loudness, 0..1 (the pulses' peak at full load)
  float idleLevel = 0.3f;             ///< share of `volume` heard at idle and standstill
  float redlineRPM = 7000.0f;         ///< engine speed of the full rpm share of the loudness
  float fullVolumeSpeedKPH = 150.0f;  ///< car speed of the full speed share of the loudness
  float noiseLevel = 0.08f;           ///< noise share of the sound, 0..1
  int seed = 1;                       ///< noise seed

  /// Feeds the current engine speed (rpm) and car speed (km/h). Non-finite values count as 0.
  void SetEngineState(float rpm, float speedKph);
  /// The engine speed and car speed last fed.
  float rpm() const { return _rpm; }
  float speedKph() const { return _speedKph; }

  /// Firing frequency in Hz of an engine speed for this engine's cylinder count.
  float FiringFrequency(float rpm) const;
  /// Output level 0..1 of an engine speed and car speed.
  float LevelFor(float rpm, float speedKph) const;

  /// The stream the AudioSource plays (null before the component is awake).
  const std::shared_ptr<EngineSoundStream>& stream() const { return _stream; }
  engine::AudioSource* audioSource() const { return _source.get(); }

  const char* TypeName() const override { return "Tarquel::Kelm::EngineSoundSynth"; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Push();

  float _rpm = 0.0f;
  float _speedKph = 0.0f;
  std::shared_ptr<EngineSoundStream> _stream;
  engine::Ref<engine::AudioSource> _source;
};

}  // namespace Tarquel::Kelm
