/*
 * Tests the engine sound by pulling samples straight from its stream and measuring them, without
 * listening through an audio device. A test feeds revs and speed to the synth, discards a stretch
 * while the sound glides to its new state, and then analyses the next stretch. Reading moves the
 * stream forward, so the order of feeds and pulls matters. The helpers measure pitch content,
 * loudness and the largest jump between samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/vehicle/EngineSoundStream.h"
#include "game/vehicle/EngineSoundSynth.h"

namespace {

using Tarquel::Kelm::EngineSoundStream;
using Tarquel::Kelm::EngineSoundSynth;

/// Magnitude of the signal's component at `hz` (one DFT bin).
float Magnitude(const std::vector<float>& x, float hz, int sampleRate) {
  // Correlates the signal with a cosine and a sine at the asked frequency; using both makes the
  // result independent of phase.
  double re = 0.0, im = 0.0;
  const double w = 2.0 * std::numbers::pi * hz / sampleRate;
  for (std::size_t n = 0; n < x.size(); ++n) {
    re += x[n] * std::cos(w * static_cast<double>(n));
    im -= x[n] * std::sin(w * static_cast<double>(n));
  }
  // The factor 2 / N turns the sums into an amplitude: a sine of amplitude 0.5 over whole cycles
  // sums to N / 4 and reads 0.5.
  return static_cast<float>(std::sqrt(re * re + im * im) * 2.0 / static_cast<double>(x.size()));
}

// The signal must not be empty, since the sum is divided by its length.
float Rms(const std::vector<float>& x) {
  double sum = 0.0;
  for (float v : x) sum += double(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(x.size())));
}

// A click shows up as one large jump between neighbouring samples. Fewer than two samples give 0.
float MaxStep(const std::vector<float>& x) {
  float step = 0.0f;
  for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::abs(x[i] - x[i - 1]));
  return step;
}

/// A synth on its own object in a fresh runtime; samples are pulled from its stream directly.
class EngineSoundSynthTest : public ::testing::Test {
 protected:
  // Consumes the samples it returns, so a call whose result is dropped simply lets time pass.
  std::vector<float> Pull(float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * rate()));
    synth.stream()->Read(out);
    return out;
  }
  int rate() const { return synth.stream()->sampleRate(); }

  // Initialised in this order: the object needs a running runtime, and the synth needs the object.
  engine::Runtime rt;
  engine::GameObject& car = engine::GameObject::Create("Car");
  EngineSoundSynth& synth = car.AddComponent<EngineSoundSynth>();
};

TEST_F(EngineSoundSynthTest, PlaysItsStreamInALoopWhileEnabled) {
  // The test adds only the synth, so finding a source here shows that the synth brings its own.
  auto* source = car.GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->stream(), synth.stream());
  EXPECT_TRUE(source->loop());
  EXPECT_TRUE(source->isPlaying());
  synth.SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  synth.SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(EngineSoundSynthTest, FundamentalFollowsTheFiringFrequency) {
  // Four cylinders: rpm / 60 x 2 Hz.
  for (const float rpm : {1500.0f, 3000.0f, 4500.0f}) {
    synth.SetEngineState(rpm, 40.0f);
    Pull(0.5f);  // settle
    const std::vector<float> x = Pull(1.0f);
    const float f0 = synth.FiringFrequency(rpm);
    EXPECT_FLOAT_EQ(f0, rpm / 30.0f);
    float best = 0.0f, bestHz = 0.0f;
    // The expected 50, 100 and 150 Hz all lie on this 5 Hz grid, and the 2.5 Hz tolerance below is
    // half a grid step, so only the exact grid point passes.
    for (float hz = 10.0f; hz <= 600.0f; hz += 5.0f) {
      if (const float m = Magnitude(x, hz, rate()); m > best) best = m, bestHz = hz;
    }
    EXPECT_NEAR(bestHz, f0, 2.5f) << rpm << " rpm";
    EXPECT_GT(Magnitude(x, 2.0f * f0, rate()), 0.2f * best) << "second harmonic at " << rpm << " rpm";
    // Strength at half the firing rate would mean that alternate pulses differ.
    EXPECT_LT(Magnitude(x, 0.5f * f0, rate()), 0.1f * best) << rpm << " rpm";
  }
}

TEST_F(EngineSoundSynthTest, LoudnessRisesWithRpmAndSpeedAndAnEngineAtRestIsSilent) {
  EXPECT_EQ(Rms(Pull(0.2f)), 0.0f);  // never fed: engine off

  synth.SetEngineState(1000.0f, 0.0f);
  Pull(0.5f);
  const float idle = Rms(Pull(0.5f));
  // Only the revs change here and only the speed in the next feed, so each ratio below tests one
  // influence.
  synth.SetEngineState(5000.0f, 0.0f);
  Pull(0.5f);
  const float revving = Rms(Pull(0.5f));
  synth.SetEngineState(5000.0f, 150.0f);
  Pull(0.5f);
  const float driving = Rms(Pull(0.5f));
  EXPECT_GT(idle, 0.05f);
  EXPECT_GT(revving, 1.3f * idle);
  EXPECT_GT(driving, 1.2f * revving);

  synth.SetEngineState(0.0f, 0.0f);
  Pull(0.5f);
  // A small remainder is allowed because the level fades out, unlike the exact zero of a synth
  // that was never fed.
  EXPECT_LT(Rms(Pull(0.2f)), 1e-4f);
}

TEST_F(EngineSoundSynthTest, FullLoadReachesFullVolumeAndTheFiringPulsesArePeaky) {
  // Full throttle near the redline is the full level; the same speed with the revs down (cruising,
  // coasting) is well below it.
  synth.volume = 1.0f;
  // Sets its own tuning, so the expected levels do not depend on the defaults.
  synth.redlineRPM = 6500.0f;
  synth.fullVolumeSpeedKPH = 100.0f;
  // 65 km/h is short of the 100 set above, yet at the redline the level is already full.
  EXPECT_FLOAT_EQ(synth.LevelFor(6500.0f, 65.0f), 1.0f);
  EXPECT_LT(synth.LevelFor(4800.0f, 60.0f), 0.8f * synth.LevelFor(6200.0f, 60.0f));
  EXPECT_LT(synth.LevelFor(5100.0f, 107.0f), 0.9f);

  // At a level the pulses peak at that level (no clipping at full scale) and sit well above the
  // sound's RMS, so a loud engine leaves room for louder events.
  for (const float level : {0.5f, 1.0f}) {
    // A bare stream takes the level directly, which leaves the synth's mapping from revs and speed
    // out of the measurement.
    EngineSoundStream stream(EngineSoundStream::Settings{});
    stream.SetTarget(200.0f, level);
    std::vector<float> x(44100);
    stream.Read(x);
    x.erase(x.begin(), x.begin() + 22050);  // settled
    float peak = 0.0f;
    for (float v : x) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, level, 0.08f * level);
    EXPECT_LE(peak, 1.0f);
    // A plain sine peaks at about 1.41 times its RMS, so a factor above 3 requires short, separate
    // pulses.
    EXPECT_GT(peak, 3.0f * Rms(x)) << level;
  }
}

TEST_F(EngineSoundSynthTest, RpmStepsGlideWithoutClicks) {
  synth.SetEngineState(5000.0f, 100.0f);
  Pull(0.5f);
  // The loud state has steep pulses of its own, so its largest normal jump is the yardstick for
  // the transition.
  const float steady = MaxStep(Pull(0.5f));
  synth.SetEngineState(1000.0f, 0.0f);
  Pull(0.5f);
  const std::vector<float> before = Pull(0.1f);
  synth.SetEngineState(5000.0f, 100.0f);
  std::vector<float> across = Pull(0.2f);
  // Puts the last sample before the change in front, so a jump right at the seam is measured too.
  across.insert(across.begin(), before.back());
  EXPECT_LE(MaxStep(across), 1.1f * steady);
}

TEST_F(EngineSoundSynthTest, BadFeedsStayFiniteAndTheSameFeedGivesTheSameSound) {
  const float inf = std::numeric_limits<float>::infinity();
  // The feeds run one after another on the same synth, so a bad value that lodged in its state
  // would also spoil the later pulls.
  for (const auto& [rpm, kph] :
       {std::pair{std::nanf(""), 10.0f}, {inf, -inf}, {-3000.0f, -50.0f}, {1e9f, 1e9f}}) {
    synth.SetEngineState(rpm, kph);
    for (float v : Pull(0.05f)) {
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_LE(std::abs(v), 1.0f);
    }
  }
  // Values that are not finite read back as 0 instead of being clamped to a maximum.
  synth.SetEngineState(std::nanf(""), inf);
  EXPECT_EQ(synth.rpm(), 0.0f);
  EXPECT_EQ(synth.speedKph(), 0.0f);

  // Two separate streams must match sample for sample, which rules out a random start or state
  // shared between them.
  EngineSoundStream a(EngineSoundStream::Settings{}), b(EngineSoundStream::Settings{});
  std::vector<float> xa(4096), xb(4096);
  a.SetTarget(80.0f, 0.7f);
  b.SetTarget(80.0f, 0.7f);
  a.Read(xa);
  b.Read(xb);
  EXPECT_EQ(xa, xb);
}

}  // namespace
