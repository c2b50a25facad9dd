#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioStream;
class AudioWorld;

/// A one-shot sound playing on a source alongside its main clip.
struct AudioVoice {
  std::uint64_t id = 0;
  std::shared_ptr<AudioClip> clip;
  float volumeScale = 1.0f;
  float time = 0.0f;  // seconds into the clip
};

/// A sound emitter at its transform. It plays its clip (or, when one is set, an endless
/// AudioStream) with `Play`, and any number of one-shots with `PlayOneShot`. With spatialBlend 0
/// it is heard flat; with 1 fully positioned at the transform. The frontend plays what this
/// model says and reports the playback position back; headless, AudioWorld advances it.
/// Disabling the component stops it; with playOnAwake it starts when enabled.
class AudioSource : public Component {
 public:
  static constexpr std::size_t kMaxVoices = 32;

  AudioSource();

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// Changing the clip stops the main playback.
  void SetClip(std::shared_ptr<AudioClip> clip);
  /// An endless stream played instead of the clip while set.
  const std::shared_ptr<AudioStream>& stream() const { return stream_; }
  void SetStream(std::shared_ptr<AudioStream> stream);
  const std::shared_ptr<AudioMixer>& outputMixer() const { return mixer_; }
  void SetOutputMixer(std::shared_ptr<AudioMixer> mixer) { mixer_ = std::move(mixer); }

  float volume() const { return volume_; }
  /// Clamped to 0..1.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  /// Clamped to -3..3; negative plays backwards.
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  /// 0 = flat (2D), 1 = fully positioned (3D).
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  /// Distances of the roll-off: full volume within minDistance, fading to maxDistance.
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float d);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float d);

  /// Starts the clip (or stream) from the beginning; nothing without a clip or stream.
  void Play();
  /// Stops the main playback and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `clip` once on top of whatever plays, at volume x volumeScale. A missing clip logs a
  /// warning; beyond kMaxVoices the oldest one-shot is dropped.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  /// The main clip or stream plays, or a one-shot does (paused sources are not playing).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Seconds into the main clip.
  float time() const { return time_; }
  /// Clamped into the clip's length.
  void SetTime(float seconds);
  const std::vector<AudioVoice>& voices() const { return voices_; }
  /// Moves on every Play that (re)starts the main playback: the frontend restarts its voice.
  std::uint64_t playRequestCount() const { return playRequests_; }

  /// pitch x the mixer's pitch.
  float effectivePitch() const;
  /// 0 when muted, else volume x the mixer's volume (the master volume is applied by the player).
  float effectiveVolume() const;

  /// Playback by real time: `seconds` of real time at the effective pitch (AudioWorld headless).
  /// Stream samples are pulled into `scratch` and dropped.
  void Advance(float seconds, std::vector<float>& scratch);
  /// The frontend's report of the main playback: position, and whether it still plays.
  void SyncPlayback(float seconds, bool playing);
  /// The frontend's report that a one-shot ended.
  void FinishVoice(std::uint64_t id);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DrainStream(float seconds, std::vector<float>& scratch);

  std::shared_ptr<AudioClip> clip_;
  std::shared_ptr<AudioStream> stream_;
  std::shared_ptr<AudioMixer> mixer_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  double streamFrameCarry_ = 0.0;
  std::vector<AudioVoice> voices_;
  std::uint64_t nextVoiceId_ = 1;
  std::uint64_t playRequests_ = 0;
  AudioWorld* world_ = nullptr;
};

}  // namespace engine
