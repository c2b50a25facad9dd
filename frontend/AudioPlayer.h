#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/AudioClipBuffers.h"
#include "frontend/AudioDevice.h"

namespace engine {
class AudioWorld;
class AudioSource;
}  // namespace engine

namespace frontend {

/// Plays a runtime's audio model through an OpenAL device. Once a frame, `Update` mirrors every
/// live AudioSource onto OpenAL sources (its main clip or stream, and each one-shot voice, with
/// pitch and volume after the source's mixer, loop, position and pause), advances a loopback
/// device by the frame's time, and reports the playback back to the model (position, ended
/// playback, finished one-shots). While a player is attached the model does not advance its
/// sources itself. The listener gives position, orientation and the master volume.
/// Space: the engine's left-handed frame becomes OpenAL's right-handed one by negating z.
/// Ducking: while one-shots play on a source, the loudest of them (by clip peak x volume scale;
/// the newest among equals) leads and plays at its own gain; the source's main playback and its
/// other one-shots drop by up to `kDuckDepth` of their gain, in proportion to the lead's peak, and
/// further where needed so that the peaks of all of them together stay within `kCeiling` (in clip
/// peak units, the main playback counting as full scale). So a crash stands out of the car's
/// engine and of the knocks before it, and a pile of one-shots does not overload the mix.
class AudioPlayer {
 public:
  static constexpr int kStreamBuffers = 4;
  static constexpr int kStreamFrames = 1024;
  static constexpr float kDuckDepth = 0.7f;
  static constexpr float kCeiling = 1.1f;

  explicit AudioPlayer(std::unique_ptr<AudioDevice> device);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  /// Takes over playback of `world` (from the next Update on).
  void Attach(engine::AudioWorld& world);
  /// One frame of `seconds` real time.
  void Update(engine::AudioWorld& world, float seconds);
  /// Stops and releases every OpenAL source (the model keeps its state).
  void StopAll();

  AudioDevice& device() { return *device_; }
  const AudioDevice& device() const { return *device_; }
  /// OpenAL sources in use (main playbacks and one-shots).
  std::size_t voiceCount() const;

 private:
  struct Voice {
    unsigned source = 0;
    std::uint64_t id = 0;
    float volumeScale = 1.0f;
    float loudness = 0.0f;  // clip peak x volume scale
  };
  struct SourceState {
    const engine::AudioSource* owner = nullptr;
    unsigned main = 0;
    bool mainPlaying = false;
    bool streaming = false;
    std::uint64_t playRequests = 0;
    int clipId = -1;
    bool seen = false;
    unsigned streamBuffers[kStreamBuffers] = {};
    std::vector<Voice> voices;
  };

  void SyncListener(const engine::AudioWorld& world);
  void SyncSource(engine::AudioSource& source, SourceState& state, bool paused);
  void StartMain(engine::AudioSource& source, SourceState& state);
  void StopMain(SourceState& state);
  void FeedStream(engine::AudioSource& source, SourceState& state);
  void Report(engine::AudioSource& source, SourceState& state);
  void Release(SourceState& state);
  /// Sets the gains of a source's main playback and one-shots for ducking under the loudest one.
  static void Duck(const SourceState& state, const engine::AudioSource& source);
  static void ApplyParameters(unsigned al, const engine::AudioSource& source, float volumeScale, bool loop);

  std::unique_ptr<AudioDevice> device_;
  AudioClipBuffers clips_;
  std::unordered_map<int, SourceState> states_;
  std::vector<float> streamScratch_;
  std::vector<short> streamPcm_;
};

}  // namespace frontend
