/*
 * Holds the playback state of one source: a main clip or stream with its position, plus a list of
 * one-shot voices. `Play` and `PlayOneShot` only change that state. Time then moves either through
 * `Advance`, which steps the position and drops finished voices, or through `SyncPlayback` and
 * `FinishVoice`, which take over positions and endings from outside. Pausing freezes the main
 * playback and the voices together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Runtime.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

/// Moves `time` by `delta` inside a clip of `length` seconds; false once a non-looping clip ran out.
bool Step(float& time, float delta, float length, bool loop) {
  // The negated test also catches NaN, and keeps a zero length away from `fmod`.
  if (!(length > 0.0f)) return false;
  time += delta;
  if (time >= 0.0f && time < length) return true;
  if (!loop) {
    time = 0.0f;
    return false;
  }
  // `fmod` keeps the sign, hence the second step: in a 2-second clip, 5.0 wraps to 1.0, while -0.4
  // stays -0.4 and becomes 1.6.
  time = std::fmod(time, length);
  if (time < 0.0f) time += length;
  return true;
}

}  // namespace

AudioSource::AudioSource() {
  SetReceivesCallbacks(false);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves playback undisturbed. One-shots survive a real change too.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::SetStream(std::shared_ptr<AudioStream> stream) {
  stream_ = std::move(stream);
  // The leftover fraction was counted at the old stream's rate.
  streamFrameCarry_ = 0.0;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
}

void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float d) {
  minDistance_ = std::max(d, 0.0f);
}

void AudioSource::SetMaxDistance(float d) {
  maxDistance_ = std::max(d, minDistance_);
}

void AudioSource::Play() {
  if (!stream_ && !clip_) return;
  playing_ = true;
  paused_ = false;
  // Reverse playback starts near the end, since from 0 the first backward step would finish a
  // non-looping clip. `clip_` is set whenever there is no stream, thanks to the check above.
  time_ = (!stream_ && pitch_ < 0.0f) ? std::max(clip_->length() - 1e-6f, 0.0f) : 0.0f;
  ++playRequests_;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  voices_.clear();
}

void AudioSource::Pause() {
  if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("PlayOneShot on '{}' was called with no audio clip", gameObject().name());
    return;
  }
  // Must run before the clip is moved into the voice below, as it needs the name.
  if (Runtime* runtime = Runtime::TryCurrent()) {
    runtime->Module<AudioWorld>().RecordOneShot(clip->name(), runtime->time().unscaledTime);
  }
  // Voices are appended in order, so the front is the oldest. Erasing shifts positions, which is
  // why `FinishVoice` looks voices up by id.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back(AudioVoice{nextVoiceId_++, std::move(clip), std::max(volumeScale, 0.0f), 0.0f});
}

bool AudioSource::isPlaying() const {
  return !paused_ && (playing_ || !voices_.empty());
}

void AudioSource::SetTime(float seconds) {
  if (!clip_ || !std::isfinite(seconds)) return;
  time_ = std::clamp(seconds, 0.0f, std::max(clip_->length() - 1e-6f, 0.0f));
}

float AudioSource::effectivePitch() const {
  return pitch_ * (mixer_ ? mixer_->pitch() : 1.0f);
}

float AudioSource::effectiveVolume() const {
  return mute_ ? 0.0f : volume_ * (mixer_ ? mixer_->volume() : 1.0f);
}

void AudioSource::DrainStream(float seconds, std::vector<float>& scratch) {
  const std::size_t channels = static_cast<std::size_t>(stream_->channels());
  // Carries the fraction of a frame between calls so that the stream keeps pace. At 44100 Hz and
  // pitch 1, 0.125 s is 5512.5 frames: 5512 are read now and 5513 next time.
  streamFrameCarry_ += static_cast<double>(seconds) * stream_->sampleRate() * std::fabs(effectivePitch());
  auto frames = static_cast<std::size_t>(streamFrameCarry_);
  streamFrameCarry_ -= static_cast<double>(frames);
  constexpr std::size_t kBlockFrames = 1024;
  if (scratch.size() < kBlockFrames * channels) scratch.resize(kBlockFrames * channels);
  while (frames > 0) {
    const std::size_t n = std::min(frames, kBlockFrames);
    // The count of frames read is ignored, so an underrun still uses up its time and the loop
    // ends.
    stream_->Read(std::span<float>(scratch.data(), n * channels));
    frames -= n;
  }
}

void AudioSource::Advance(float seconds, std::vector<float>& scratch) {
  if (paused_ || !(seconds > 0.0f)) return;
  // The sign matters only to the clip, which can run backwards; streams and one-shots use the
  // magnitude and always move forward.
  const float delta = seconds * effectivePitch();
  if (playing_) {
    if (stream_) {
      time_ += std::fabs(delta);
      DrainStream(seconds, scratch);
    } else if (clip_) {
      playing_ = Step(time_, delta, clip_->length(), loop_);
    } else {
      playing_ = false;
    }
  }
  std::erase_if(voices_, [delta](AudioVoice& v) {
    v.time += std::fabs(delta);
    return v.time >= v.clip->length();
  });
}

void AudioSource::SyncPlayback(float seconds, bool playing) {
  if (std::isfinite(seconds)) time_ = std::max(seconds, 0.0f);
  playing_ = playing;
}

void AudioSource::FinishVoice(std::uint64_t id) {
  std::erase_if(voices_, [id](const AudioVoice& v) { return v.id == id; });
}

void AudioSource::OnEnable() {
  world_ = &AudioWorld::Current();
  world_->Add(*this);
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
  // Clears the voices and position as well, so nothing resumes when the component is enabled
  // again.
  Stop();
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

}  // namespace engine
