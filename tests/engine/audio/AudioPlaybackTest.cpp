/*
 * Plays clips, one-shots and streams on one audio source, steps the runtime by hand and checks
 * when the sound ends, where it stands and how loud it is. Each fixture test starts with a fresh
 * runtime and a speaker object made in it. Time moves only through Tick, so lengths turn into
 * frame counts that can be worked out beforehand. The last test uses a ring buffer alone, with no
 * runtime.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGenerator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRingBuffer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using namespace engine;

std::shared_ptr<AudioClip> Silence(float seconds) {
  // At 1000 Hz one sample lasts a millisecond, so 0.25 s gives 250 samples.
  const int rate = 1000;
  return AudioClip::Create("silence", std::vector<float>(static_cast<std::size_t>(seconds * rate)), 1, rate);
}

/// Frames until the source stops playing, at 1/60 s per frame (a cap keeps a fault from hanging).
int FramesUntilStopped(Runtime& rt, const AudioSource& source) {
  // A source that is already stopped gives 0; one that never stops gives 10000, which fails the
  // caller's expected count.
  int frames = 0;
  while (source.isPlaying() && frames < 10000) {
    rt.Tick(1.0f / 60);
    ++frames;
  }
  return frames;
}

class AudioPlaybackTest : public ::testing::Test {
 protected:
  // Must stay above source: members are initialised in order, and Create is handed no runtime, so
  // one has to exist first.
  Runtime rt;
  AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioPlaybackTest, ANonLoopingClipEndsAfterItsLengthOverPitch) {
  struct Case {
    float pitch;
    int frames;  // 1 s clip at 60 frames per second
  };
  // Frames are 60 / pitch, so pitch 0.5 stretches 1 s to 120 frames.
  for (const Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}}) {
    source.SetClip(Silence(1.0f));
    source.SetPitch(c.pitch);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(FramesUntilStopped(rt, source), c.frames, 1) << c.pitch;
    EXPECT_FALSE(source.isPlaying());
  }
}

TEST_F(AudioPlaybackTest, UnscaledTimeDrivesPlaybackAndLoopingNeverEnds) {
  source.SetClip(Silence(0.5f));
  source.SetLoop(true);
  Time::SetTimeScale(0.0f);  // a paused game still plays its sounds
  source.Play();
  // 100 frames are 1.67 s, over three lengths of the clip, so a time below 0.5 shows that the
  // position wraps.
  for (int i = 0; i < 100; ++i) rt.Tick(1.0f / 60);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_LT(source.time(), 0.5f);
  source.Pause();
  const float at = source.time();
  rt.Tick(0.1f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), at);
  // Stop rewinds to 0, whereas Pause above kept the position.
  source.UnPause();
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioPlaybackTest, OneShotsAreVoicesOfTheirOwn) {
  source.PlayOneShot(Silence(0.25f), 0.3f);
  source.PlayOneShot(Silence(0.5f));
  ASSERT_EQ(source.voices().size(), 2u);
  EXPECT_FLOAT_EQ(source.voices()[0].volumeScale, 0.3f);
  EXPECT_TRUE(source.isPlaying());
  // The 0.25 s voice is over by now; the 0.5 s voice has about 0.23 s left, hence the 14 frames
  // below.
  for (int i = 0; i < 16; ++i) rt.Tick(1.0f / 60);  // 0.27 s
  EXPECT_EQ(source.voices().size(), 1u);
  EXPECT_NEAR(FramesUntilStopped(rt, source), 14, 1);
}

TEST_F(AudioPlaybackTest, MixerPitchParameterSlowsRoutedSources) {
  auto mixer = AudioMixer::Create("Master");
  mixer->ExposeParameter("PitchBend", MixerParameterTarget::Pitch, 1.0f);
  float value = 0.0f;
  // An unknown name returns false and leaves the output value untouched.
  EXPECT_FALSE(mixer->SetFloat("Missing", 0.5f));
  EXPECT_FALSE(mixer->GetFloat("Missing", value));
  EXPECT_EQ(value, 0.0f);
  ASSERT_TRUE(mixer->SetFloat("PitchBend", 0.25f));
  ASSERT_TRUE(mixer->GetFloat("PitchBend", value));
  EXPECT_EQ(value, 0.25f);

  source.SetOutputMixer(mixer);
  source.SetClip(Silence(0.5f));
  source.Play();
  // 0.5 s at mixer pitch 0.25 lasts 2 s, which is 120 frames.
  EXPECT_NEAR(FramesUntilStopped(rt, source), 120, 1);

  EXPECT_TRUE(mixer->ClearFloat("PitchBend"));
  EXPECT_EQ(mixer->pitch(), 1.0f);
  mixer->ExposeParameter("MusicVolume", MixerParameterTarget::VolumeDecibels, -80.0f);
  // Exactly zero: plain decibel conversion of -80 would give 0.0001 and fail here.
  EXPECT_EQ(source.effectiveVolume(), 0.0f);
}

TEST_F(AudioPlaybackTest, ListenerVolumeIsTheRuntimesMasterVolume) {
  GameObject::Create("Ears").AddComponent<AudioListener>();
  AudioListener::SetVolume(0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
  // Volume is clamped, so 4 reads back as 1.
  AudioListener::SetVolume(4.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_NE(rt.Module<AudioWorld>().listener(), nullptr);
}

TEST_F(AudioPlaybackTest, AStreamIsPulledAtItsRateWhilePlaying) {
  auto ring = std::make_shared<AudioRingBuffer>(2, 6000, 4096);
  const std::vector<float> block(2 * 3000, 0.5f);  // 0.5 s of stereo
  EXPECT_EQ(ring->Write(block), 3000u);
  source.SetStream(ring);
  source.Play();
  rt.Tick(0.1f);  // Play happened before this frame: 0.1 s = 600 frames drained
  EXPECT_EQ(ring->framesAvailable(), 2400u);
  EXPECT_TRUE(source.isPlaying());

  int calls = 0;
  // The source is still playing, so the new stream is pulled without another Play. The callback
  // refers to the local counter, so it must not run after this test body.
  source.SetStream(std::make_shared<AudioGenerator>(1, 1000, [&calls](std::span<float> out, int, int) {
    ++calls;
    std::fill(out.begin(), out.end(), 0.0f);
  }));
  rt.Tick(0.1f);
  EXPECT_GT(calls, 0);
}

TEST(AudioRingBufferTest, KeepsWholeFramesAcrossTheWrap) {
  AudioRingBuffer ring(3, 100, 4);  // 4 frames of 3 channels round up to 16 samples: 5 whole frames
  EXPECT_EQ(ring.capacityFrames(), 5u);
  std::vector<float> out(30);
  // Each round moves 6 samples through the 16-sample store, so the third round (samples 12 to 17)
  // already crosses the end.
  for (int round = 0; round < 7; ++round) {
    const std::vector<float> in{1.0f * round, 2.0f, 3.0f, 4.0f * round,
                                5.0f,         6.0f, 7.0f, 8.0f};  // 2 frames + 2 extra
    EXPECT_EQ(ring.Write(in), 2u);
    EXPECT_EQ(ring.Read(out), 2u);
    EXPECT_EQ(out[0], 1.0f * round);
    EXPECT_EQ(out[3], 4.0f * round);
    EXPECT_EQ(out[5], 6.0f);
  }
  // 20 frames are offered and 5 fit; Write reports what it took.
  EXPECT_EQ(ring.Write(std::vector<float>(60, 1.0f)), 5u);  // full
  EXPECT_EQ(ring.framesFree(), 0u);
}

}  // namespace
