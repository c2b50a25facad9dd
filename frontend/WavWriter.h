#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace frontend {

/// Writes 16-bit PCM WAV files (the `--audio-out` recording).
class WavWriter {
 public:
  /// `interleaved` holds frames of `channels` samples. Creates the parent folder; false (after a
  /// log line) when the file cannot be written.
  static bool Write(const std::filesystem::path& path, std::span<const std::int16_t> interleaved,
                    int channels, int sampleRate);
};

}  // namespace frontend
