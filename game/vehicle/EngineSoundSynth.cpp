#include "game/vehicle/EngineSoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/vehicle/EngineSoundStream.h"

namespace Tarquel::Kelm {

namespace {
float Sanitise(float v) {
  return std::isfinite(v) ? v : 0.0f;
}
float Share(float value, float full) {
  return full > 0.0f ? std::clamp(value / full, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

EngineSoundSynth::EngineSoundSynth() = default;
EngineSoundSynth::~EngineSoundSynth() = default;

void EngineSoundSynth::Awake() {
  EngineSoundStream::Settings settings;
  settings.noiseLevel = noiseLevel;
  settings.seed = static_cast<std::uint32_t>(seed);
  _stream = std::make_shared<EngineSoundStream>(settings);
  Push();

  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (!source) source = &gameObject().AddComponent<engine::AudioSource>();
  _source = source;
  source->SetLoop(true);
  source->SetStream(_stream);
}

void EngineSoundSynth::OnEnable() {
  if (engine::AudioSource* source = _source.get(); source && !source->isPlaying()) source->Play();
}

void EngineSoundSynth::OnDisable() {
  if (engine::AudioSource* source = _source.get()) source->Stop();
}

void EngineSoundSynth::SetEngineState(float rpm, float speedKph) {
  _rpm = Sanitise(rpm);
  _speedKph = Sanitise(speedKph);
  Push();
}

float EngineSoundSynth::FiringFrequency(float rpm) const {
  return std::abs(Sanitise(rpm)) / 60.0f * static_cast<float>(std::max(cylinders, 1)) * 0.5f;
}

float EngineSoundSynth::LevelFor(float rpm, float speedKph) const {
  const float engineSpeed = std::abs(Sanitise(rpm));
  const float running = Share(engineSpeed, kStallRPM);
  // Loudness is mostly engine load, which the engine speed carries (the drivetrain adds its
  // throttle share to the rpm it feeds): the cube keeps cruising and coasting well below a full-
  // throttle run near the redline, where the engine is at full level. The car speed adds road and
  // wind.
  const float revs = Share(engineSpeed, redlineRPM);
  const float load =
      std::min(revs * revs * revs + 0.3f * Share(std::abs(Sanitise(speedKph)), fullVolumeSpeedKPH), 1.0f);
  const float idle = std::clamp(idleLevel, 0.0f, 1.0f);
  return std::clamp(volume, 0.0f, 1.0f) * running * (idle + (1.0f - idle) * load);
}

void EngineSoundSynth::Push() {
  if (_stream) _stream->SetTarget(FiringFrequency(_rpm), LevelFor(_rpm, _speedKph));
}

}  // namespace Tarquel::Kelm
