#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// PCM data decoded from a WAV file: interleaved float samples in -1..1.
struct WavData {
  std::vector<float> samples;
  int channels = 0;
  int frequency = 0;
};

/// Decodes a RIFF/WAVE file held in memory: 8-bit unsigned or 16-bit signed integer PCM, or 32-bit
/// float (also in the extensible format). Every size field is checked against the bytes present;
/// on any fault it returns nothing and `error` says why. Non-finite float samples become 0.
std::optional<WavData> ParseWav(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
