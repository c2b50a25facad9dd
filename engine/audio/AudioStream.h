#pragma once

#include <cstddef>
#include <span>

namespace engine {

/// An endless source of samples that an AudioSource can play instead of a clip (an engine-sound
/// synthesiser, a decoder). The player pulls interleaved float frames with `Read`.
///
/// Threading: `Read` runs on the audio thread (the frontend's mixer, or the main thread in
/// headless runs). It must not block, allocate or take a lock that the main thread may hold for
/// more than a few instructions; lock-free hand-over (AudioRingBuffer) or a tiny mutex guarding
/// a handful of parameters is fine. `channels()` and `sampleRate()` never change.
class AudioStream {
 public:
  virtual ~AudioStream() = default;

  virtual int channels() const = 0;
  virtual int sampleRate() const = 0;
  /// Writes up to out.size() / channels() whole frames into `out` and returns the number of frames
  /// written; fewer than asked is an underrun, which the player fills with silence.
  virtual std::size_t Read(std::span<float> out) noexcept = 0;
};

}  // namespace engine
