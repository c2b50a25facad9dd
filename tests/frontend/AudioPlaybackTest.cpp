#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "frontend/AudioPlayer.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/support/TempDir.h"

namespace frontend_test {
namespace {

/// What a stretch of the recording holds: the span of sound above the noise floor, its frequency
/// from zero crossings and its peak.
struct Heard {
  double seconds = 0.0;
  double frequency = 0.0;
  int peak = 0;
};

Heard Listen(const std::vector<std::int16_t>& stereo, int rate) {
  Heard h;
  std::size_t first = 0, last = 0;
  bool any = false;
  for (std::size_t f = 0; f * 2 < stereo.size(); ++f) {
    const int v = std::abs(static_cast<int>(stereo[f * 2]));
    h.peak = std::max(h.peak, v);
    if (v > 300) {
      if (!any) first = f;
      last = f;
      any = true;
    }
  }
  if (!any) return h;
  h.seconds = static_cast<double>(last - first) / rate;
  int crossings = 0;
  for (std::size_t f = first + 1; f <= last; ++f) {
    if ((stereo[(f - 1) * 2] < 0) != (stereo[f * 2] < 0)) ++crossings;
  }
  h.frequency = crossings / 2.0 / h.seconds;
  return h;
}

class AudioPlaybackTest : public FrontendTest {
 protected:
  void SetUp() override {
    Open({.audioOut = temp / "out.wav", .onScreenControls = false});
    clip = engine::AudioClip::LoadWav(testing_support::ContentDir() / "sounds" / "test-tone.wav");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->frequency(), 22050);
    engine::GameObject& go = engine::GameObject::Create("Speaker");
    source = &go.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
  }

  testing_support::TempDir temp;
  std::shared_ptr<engine::AudioClip> clip;
  engine::AudioSource* source = nullptr;
};

TEST_F(AudioPlaybackTest, ShippedClipIsHeardAtTheSetPitch) {
  struct Case {
    float pitch;
    float mixerPitch;  // the exposed "PitchBend" parameter of the source's mixer
    double frequency;
  };
  for (const Case c : {Case{1.0f, 1.0f, 440.0}, Case{1.5f, 1.0f, 660.0}, Case{1.0f, 0.5f, 220.0}}) {
    SCOPED_TRACE(c.frequency);
    auto mixer = engine::AudioMixer::Create("Master");
    mixer->ExposeParameter("PitchBend", engine::MixerParameterTarget::Pitch, 1.0f);
    ASSERT_TRUE(mixer->SetFloat("PitchBend", c.mixerPitch));
    source->SetOutputMixer(mixer);
    source->SetPitch(c.pitch);
    const std::size_t before = frontend_->audio()->device().captured().size();
    source->Play();
    for (int i = 0; i < 45; ++i) Frame();  // 0.75 s: longer than the slowest case
    EXPECT_FALSE(source->isPlaying());
    const auto& all = frontend_->audio()->device().captured();
    const std::vector<std::int16_t> part(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    const Heard h = Listen(part, frontend_->audio()->device().sampleRate());
    EXPECT_NEAR(h.frequency, c.frequency, c.frequency * 0.02);
    EXPECT_NEAR(h.seconds, clip->length() / (c.pitch * c.mixerPitch), 0.02);
    EXPECT_GT(h.peak, 8000);
  }
}

TEST_F(AudioPlaybackTest, VolumeLoopStopAndMasterVolumeShapeTheSound) {
  const auto peakOf = [&](int frames) {
    const std::size_t before = frontend_->audio()->device().captured().size();
    for (int i = 0; i < frames; ++i) Frame();
    const auto& all = frontend_->audio()->device().captured();
    return Listen({all.begin() + static_cast<std::ptrdiff_t>(before), all.end()}, 48000).peak;
  };
  source->Play();
  const int full = peakOf(20);
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_NEAR(peakOf(20), full / 2, full / 10);

  // Looping keeps it playing past the clip's end, until Stop.
  source->SetVolume(1.0f);
  source->SetLoop(true);
  source->Play();
  peakOf(40);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  peakOf(2);
  EXPECT_LT(peakOf(10), 300);
  EXPECT_FALSE(source->isPlaying());

  // The listener's master volume silences everything.
  engine::AudioListener::SetVolume(0.0f);
  source->Play();
  EXPECT_LT(peakOf(10), 300);
  engine::AudioListener::SetVolume(1.0f);
  source->SetLoop(false);

  // One-shots play over the main clip and end by themselves.
  source->PlayOneShot(clip, 1.0f);
  EXPECT_TRUE(source->isPlaying());
  peakOf(30);
  EXPECT_FALSE(source->isPlaying());
}

/// A mono sine of `seconds` at `hz` and `amplitude`, with a 12 ms fade in.
std::shared_ptr<engine::AudioClip> Sine(float hz, float amplitude, float seconds) {
  constexpr int kRate = 22050;
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    samples[i] = amplitude * std::min(1.0f, t / 0.012f) * std::sin(2.0f * 3.14159265f * hz * t);
  }
  return engine::AudioClip::Create("sine", std::move(samples), 1, kRate);
}

TEST_F(AudioPlaybackTest, OneShotsDuckTheMainPlaybackAndStayWithinTheCeiling) {
  const auto peakOf = [&](int frames) {
    const std::size_t before = frontend_->audio()->device().captured().size();
    for (int i = 0; i < frames; ++i) Frame();
    const auto& all = frontend_->audio()->device().captured();
    return Listen({all.begin() + static_cast<std::ptrdiff_t>(before), all.end()}, 48000).peak;
  };
  source->SetClip(Sine(440.0f, 1.0f, 1.0f));
  source->SetLoop(true);
  source->Play();
  peakOf(5);
  const int full = peakOf(20);
  ASSERT_GT(full, 8000);

  // A one-shot of one full-scale knock and then silence leads: under it the loop drops to what the
  // knock leaves below the ceiling (a tenth of full scale), and comes back once it has ended.
  std::vector<float> knock(22050, 0.0f);
  knock[300] = 1.0f;
  source->PlayOneShot(engine::AudioClip::Create("knock", std::move(knock), 1, 22050), 1.0f);
  peakOf(3);
  const float left = frontend::AudioPlayer::kCeiling - 1.0f;
  EXPECT_LT(peakOf(30), static_cast<int>((left + 0.03f) * static_cast<float>(full)));
  peakOf(40);
  EXPECT_NEAR(peakOf(20), full, full / 20);

  // Three one-shots over the full-scale loop would add up to 2.8 times its peak; ducked, the mix
  // stays within the ceiling (0.88 of the loop's full scale) and the lead is still heard at its
  // own level.
  for (const float hz : {300.0f, 523.0f, 610.0f}) source->PlayOneShot(Sine(hz, 0.6f, 0.6f), 1.0f);
  peakOf(2);
  const int mixed = peakOf(20);
  EXPECT_LE(mixed, static_cast<int>(frontend::AudioPlayer::kCeiling * static_cast<float>(full) * 1.03f));
  EXPECT_GE(mixed, static_cast<int>(0.6f * static_cast<float>(full)));
}

TEST_F(AudioPlaybackTest, RecordingIsWrittenAsWav) {
  source->Play();
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_TRUE(frontend_->Finish(runtime_));
  const auto recorded = engine::AudioClip::LoadWav(temp / "out.wav");
  ASSERT_NE(recorded, nullptr);
  EXPECT_EQ(recorded->channels(), 2);
  EXPECT_EQ(recorded->frequency(), 48000);
  EXPECT_NEAR(recorded->length(), 0.5f, 0.01f);
}

}  // namespace
}  // namespace frontend_test
