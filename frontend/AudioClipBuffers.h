#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class AudioClip;
}

namespace frontend {

/// OpenAL buffers of the clips being played, made once per clip (clips never change) as 16-bit
/// mono or stereo; clips of more channels are mixed down to mono. Buffers of clips that no longer
/// exist are released by `Prune` once no source uses them.
class AudioClipBuffers {
 public:
  AudioClipBuffers() = default;
  ~AudioClipBuffers();
  AudioClipBuffers(const AudioClipBuffers&) = delete;
  AudioClipBuffers& operator=(const AudioClipBuffers&) = delete;

  /// 0 for an empty clip.
  unsigned Get(const std::shared_ptr<engine::AudioClip>& clip);
  /// Releases the buffers of clips that are gone (call when no AL source holds them).
  void Prune();

 private:
  struct Entry {
    std::weak_ptr<engine::AudioClip> clip;
    unsigned buffer = 0;
  };
  std::unordered_map<int, Entry> entries_;
  std::vector<short> scratch_;
};

}  // namespace frontend
