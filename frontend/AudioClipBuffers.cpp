/*
 * Converts float clips to 16-bit OpenAL buffers and caches them by clip instance ID. Entries hold
 * their clips weakly, so the cache keeps no clip alive; the buffer of an expired clip stays until
 * Prune deletes it or Get refills it for a clip with the same ID. Calls that create, fill or
 * delete buffers, the destructor included, need the right OpenAL context to be current.
 */
#include "frontend/AudioClipBuffers.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace frontend {

AudioClipBuffers::~AudioClipBuffers() {
  for (auto& [id, e] : entries_) alDeleteBuffers(1, &e.buffer);
}

unsigned AudioClipBuffers::Get(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip || clip->samples() == 0) return 0;
  Entry& e = entries_[clip->GetInstanceID()];
  if (e.buffer != 0 && !e.clip.expired()) return e.buffer;
  if (e.buffer == 0) alGenBuffers(1, &e.buffer);
  e.clip = clip;
  const int channels = clip->channels();
  const int outChannels = channels == 2 ? 2 : 1;
  const std::vector<float>& in = clip->data();
  const auto frames = static_cast<std::size_t>(clip->samples());
  scratch_.resize(frames * static_cast<std::size_t>(outChannels));
  const auto toShort = [](float v) {
    // NaN and infinity become silence; the clamp before scaling keeps the result within
    // -32767..32767, which fits a short.
    return static_cast<short>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f) * 32767.0f));
  };
  for (std::size_t f = 0; f < frames; ++f) {
    if (outChannels == 2 || channels == 1) {
      for (int c = 0; c < outChannels; ++c) {
        scratch_[f * outChannels + static_cast<std::size_t>(c)] =
            toShort(in[f * channels + static_cast<std::size_t>(c)]);
      }
    } else {
      float sum = 0.0f;
      for (int c = 0; c < channels; ++c)
        sum += in[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
      // Averaging instead of summing keeps the level: six channels at 0.5 give 0.5, not 3.0.
      scratch_[f] = toShort(sum / static_cast<float>(channels));
    }
  }
  alBufferData(e.buffer, outChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
               static_cast<ALsizei>(scratch_.size() * sizeof(short)), clip->frequency());
  return e.buffer;
}

void AudioClipBuffers::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace frontend
