/*
 * Every clip is built through `Create`, the one place where the format is checked. The path
 * overload of `LoadWav` reads the file into bytes and hands them to the bytes overload, which
 * parses them and passes the result on to `Create`. Each failure along the way logs and returns
 * null, so callers test the pointer.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace engine {

// Divides by `channels` without a check, relying on `Create` having refused values below 1.
// `frames_` reads `samples_`, not the moved-from parameter, so `samples_` must stay declared
// before it.
AudioClip::AudioClip(Token, std::string name, std::vector<float> samples, int channels, int frequency)
    : samples_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int>(samples_.size() / static_cast<std::size_t>(channels))) {
  SetName(std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
  if (channels < 1 || channels > 8) {
    Log::Error("AudioClip '{}': {} channels (1..8 supported)", name, channels);
    return nullptr;
  }
  if (frequency < 1) {
    Log::Error("AudioClip '{}': frequency {} must be positive", name, frequency);
    return nullptr;
  }
  // With 2 channels, 7 samples leave a remainder of 1 and are refused; 6 give 3 frames.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error("AudioClip '{}': {} samples are not a whole number of {}-channel frames", name, samples.size(),
               channels);
    return nullptr;
  }
  return std::make_shared<AudioClip>(Token{}, std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::span<const std::uint8_t> bytes, std::string name) {
  std::string error;
  auto wav = ParseWav(bytes, error);
  if (!wav) {
    Log::Error("Cannot read sound '{}': {}", name, error);
    return nullptr;
  }
  return Create(std::move(name), std::move(wav->samples), wav->channels, wav->frequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Cannot read sound '{}': the file cannot be opened", path.string());
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  auto clip = LoadWav(bytes, path.string());
  // Errors carry the full path; a loaded clip keeps only the stem, so "sounds/horn.wav" becomes
  // "horn".
  if (clip) clip->SetName(path.stem().string());
  return clip;
}

}  // namespace engine
