#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// A sound held in memory: interleaved float samples (-1..1) of `channels()` channels at
/// `frequency()` samples per second. Immutable once made; held by `std::shared_ptr<AudioClip>`.
class AudioClip : public Object {
 public:
  /// Made only through the factories, which validate.
  struct Token {
    explicit Token() = default;
  };
  AudioClip(Token, std::string name, std::vector<float> samples, int channels, int frequency);

  /// A synthesised clip. Null with an error line when channels is not 1..8, the frequency is not
  /// positive, or the sample count is not a multiple of the channel count.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                           int frequency);
  /// Reads a WAV file (8/16-bit PCM, 32-bit float). A missing or broken file gives an error line
  /// naming the file and the fault, and null.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);
  /// The same from bytes in memory; `name` names the clip and the error lines.
  static std::shared_ptr<AudioClip> LoadWav(std::span<const std::uint8_t> bytes, std::string name);

  const std::vector<float>& data() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  /// Sample frames per channel.
  int samples() const { return frames_; }
  /// Seconds.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }

 private:
  std::vector<float> samples_;
  int channels_;
  int frequency_;
  int frames_;
};

}  // namespace engine
