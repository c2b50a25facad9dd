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
class AudioPlayer {
 public:
  static constexpr int kStreamBuffers = 4;
  static constexpr int kStreamFrames = 1024;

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
  static void ApplyParameters(unsigned al, const engine::AudioSource& source, float volumeScale, bool loop);

  std::unique_ptr<AudioDevice> device_;
  AudioClipBuffers clips_;
  std::unordered_map<int, SourceState> states_;
  std::vector<float> streamScratch_;
  std::vector<short> streamPcm_;
};

}  // namespace frontend
