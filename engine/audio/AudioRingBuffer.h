#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace engine {

/// A single-producer, single-consumer lock-free ring of interleaved frames. One thread (the game's
/// synthesiser) writes with `Write`; the audio thread reads with `Read`. Neither blocks: a full
/// ring takes fewer frames, an empty one gives fewer. Capacity is fixed at construction.
class AudioRingBuffer final : public AudioStream {
 public:
  /// Room for at least `capacityFrames` frames.
  AudioRingBuffer(int channels, int sampleRate, std::size_t capacityFrames);

  int channels() const override { return channels_; }
  int sampleRate() const override { return sampleRate_; }

  /// Producer side: copies whole frames from `frames` (its size a multiple of channels());
  /// returns the frames taken.
  std::size_t Write(std::span<const float> frames) noexcept;
  /// Consumer side.
  std::size_t Read(std::span<float> out) noexcept override;

  /// Frames waiting to be read / free room, as seen by the calling side.
  std::size_t framesAvailable() const noexcept;
  std::size_t framesFree() const noexcept;
  std::size_t capacityFrames() const noexcept { return (mask_ + 1) / static_cast<std::size_t>(channels_); }

 private:
  int channels_;
  int sampleRate_;
  std::vector<float> buffer_;  // a power-of-two number of samples
  std::size_t mask_;
  std::atomic<std::size_t> head_{0};  // samples written (producer)
  std::atomic<std::size_t> tail_{0};  // samples read (consumer)
};

}  // namespace engine
