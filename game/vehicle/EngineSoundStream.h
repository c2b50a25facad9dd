#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/AudioStream.h"

namespace Tarquel::Kelm {

/// The voice of the engine-sound synthesiser: an endless mono stream of the engine's firing pulses
/// (harmonics of the firing frequency in phase, so each firing is a short peak over a quieter
/// rest, as an exhaust sounds) plus a little low-passed noise that pulses with the firing. At level
/// 1 the pulses reach full scale. The game
/// thread hands over a target firing frequency and a target level through atomics; the audio
/// thread glides both towards their targets sample by sample (a one-pole smoother), and the
/// oscillator phase runs on continuously, so changes never click. `Read` neither allocates nor
/// locks. The noise comes from a seeded generator, so the same feed gives the same samples.
class EngineSoundStream final : public engine::AudioStream {
 public:
  struct Settings {
    int sampleRate = 44100;
    float smoothingSeconds = 0.05f;  ///< time constant of the glide towards a new target
    float noiseLevel = 0.08f;        ///< noise share of the output, 0..1
    std::uint32_t seed = 1;          ///< noise generator seed
  };

  /// Relative amplitudes of the firing frequency's first harmonics (cosines in phase at each
  /// firing). The slow fall keeps the pulse sharp: its peak is about four times its RMS.
  static constexpr float kHarmonics[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f};

  explicit EngineSoundStream(const Settings& settings);

  int channels() const override { return 1; }
  int sampleRate() const override { return sampleRate_; }
  std::size_t Read(std::span<float> out) noexcept override;

  /// Game thread: the firing frequency in Hz and the output level 0..1 to glide towards. Values
  /// that are not finite count as 0; negative frequencies as their magnitude.
  void SetTarget(float firingHz, float level) noexcept;
  float targetFrequency() const noexcept { return targetHz_.load(std::memory_order_relaxed); }
  float targetLevel() const noexcept { return targetLevel_.load(std::memory_order_relaxed); }

 private:
  float NextNoise() noexcept;

  int sampleRate_;
  float glide_;  // per-sample smoothing coefficient
  float noiseLevel_;

  std::atomic<float> targetHz_{0.0f};
  std::atomic<float> targetLevel_{0.0f};
  static_assert(std::atomic<float>::is_always_lock_free);

  // Audio-thread state.
  float hz_ = 0.0f;
  float level_ = 0.0f;
  float phase_ = 0.0f;  // firing cycles, 0..1
  float noise_ = 0.0f;  // low-passed noise
  std::uint32_t noiseState_;
};

}  // namespace Tarquel::Kelm
