/*
 * Synthesises the engine tone sample by sample as a sum of harmonics mixed with pulsing noise and
 * scaled by a gliding level. SetTarget only writes two atomics; Read loads them once per block and
 * advances the phase, glide and noise state, which have no locking, so Read calls must not
 * overlap.
 */
#include "game/vehicle/EngineSoundStream.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tarquel::Kelm {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kNoiseLowPass = 0.2f;

/// The tone's peak: the harmonics meet in phase once per firing.
constexpr float HarmonicSum() {
  float sum = 0.0f;
  for (float w : EngineSoundStream::kHarmonics) sum += w;
  return sum;
}

float Sanitise(float v) {
  return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

// The glide coefficient closes about 63 percent of the gap in one time constant; the defaults give
// roughly 0.00045 per sample. A zero seed is replaced because xorshift never leaves the zero
// state.
EngineSoundStream::EngineSoundStream(const Settings& settings)
    : sampleRate_(std::max(settings.sampleRate, 1)),
      glide_(1.0f - std::exp(-1.0f /
                             (std::max(settings.smoothingSeconds, 1e-4f) * static_cast<float>(sampleRate_)))),
      noiseLevel_(std::clamp(Sanitise(settings.noiseLevel), 0.0f, 1.0f)),
      noiseState_(settings.seed != 0 ? settings.seed : 0x9E3779B9u) {}

void EngineSoundStream::SetTarget(float firingHz, float level) noexcept {
  targetHz_.store(std::abs(Sanitise(firingHz)), std::memory_order_relaxed);
  targetLevel_.store(std::clamp(Sanitise(level), 0.0f, 1.0f), std::memory_order_relaxed);
}

float EngineSoundStream::NextNoise() noexcept {
  // xorshift32: a fixed sequence per seed.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  // The upper 24 bits fit a float exactly and map to -1 up to just below 1.
  const float white = static_cast<float>(noiseState_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  noise_ += (white - noise_) * kNoiseLowPass;
  return noise_;
}

std::size_t EngineSoundStream::Read(std::span<float> out) noexcept {
  const float targetHz = targetHz_.load(std::memory_order_relaxed);
  const float targetLevel = targetLevel_.load(std::memory_order_relaxed);
  const float rate = static_cast<float>(sampleRate_);
  const float nyquist = 0.5f * rate;
  constexpr float kToneScale = 1.0f / HarmonicSum();

  for (float& sample : out) {
    hz_ += (targetHz - hz_) * glide_;
    level_ += (targetLevel - level_) * glide_;
    phase_ += hz_ / rate;
    // Wrapping to one cycle keeps the float phase precise however long the stream runs.
    phase_ -= std::floor(phase_);

    float tone = 0.0f;
    for (std::size_t k = 0; k < std::size(kHarmonics); ++k) {
      const float order = static_cast<float>(k + 1);
      // Harmonics at or above half the sample rate would alias. At 44100 Hz and a firing rate of
      // 3000 Hz, the eighth lies at 24000 and is dropped.
      if (order * hz_ >= nyquist) break;
      tone += kHarmonics[k] * std::cos(kTwoPi * order * phase_);
    }
    // The noise swells once per firing, which gives the tone its rasp.
    const float pulse = 0.5f + 0.5f * std::cos(kTwoPi * phase_);
    const float noise = NextNoise() * pulse;
    const float mixed = tone * kToneScale * (1.0f - noiseLevel_) + noise * noiseLevel_;
    sample = std::clamp(mixed * level_, -1.0f, 1.0f);
  }
  return out.size();
}

}  // namespace Tarquel::Kelm
