#pragma once

#include <functional>

#include "engine/audio/AudioStream.h"

namespace engine {

/// An AudioStream that asks a callback for every block. The callback runs on the audio thread
/// (see AudioStream for what it may do) and must fill the whole span it gets.
class AudioGenerator final : public AudioStream {
 public:
  using Fill = std::function<void(std::span<float> interleaved, int channels, int sampleRate)>;

  AudioGenerator(int channels, int sampleRate, Fill fill)
      : channels_(channels < 1 ? 1 : channels),
        sampleRate_(sampleRate < 1 ? 1 : sampleRate),
        fill_(std::move(fill)) {}

  int channels() const override { return channels_; }
  int sampleRate() const override { return sampleRate_; }
  std::size_t Read(std::span<float> out) noexcept override {
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels_);
    if (frames == 0 || !fill_) return 0;
    fill_(out.first(frames * static_cast<std::size_t>(channels_)), channels_, sampleRate_);
    return frames;
  }

 private:
  int channels_;
  int sampleRate_;
  Fill fill_;
};

}  // namespace engine
