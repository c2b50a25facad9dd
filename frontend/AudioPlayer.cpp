/*
 * Mirrors the model's audio sources onto OpenAL sources and reports back what OpenAL did with
 * them. Update is the path of a frame: listener, then each source through SyncSource, then the
 * release of sources that left the world, then rendering, then Report. The state kept per source
 * instance ID owns its AL sources and stream buffers until Release deletes them. A change in the
 * play request count starts the main playback anew, while one-shots are matched by id. Update and
 * the destructor make the device's context current before they touch AL.
 */
#include "frontend/AudioPlayer.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Transform.h"

namespace frontend {
namespace {

ALint State(unsigned source) {
  // Preset so that a failed query, which leaves the variable alone, reads as stopped.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// Scans the whole clip, so it is called once per one-shot, when the voice starts. NaN samples are
// passed over because std::max keeps `peak` when the comparison fails; an infinite sample makes
// the result 0.
float ClipPeak(const engine::AudioClip& clip) {
  float peak = 0.0f;
  for (const float v : clip.data()) peak = std::max(peak, std::fabs(v));
  return std::isfinite(peak) ? peak : 0.0f;
}

glm::vec3 ToAl(const glm::vec3& v) {
  return {v.x, v.y, -v.z};
}

}  // namespace

// The device must not be null, although the open functions of AudioDevice can return null. The
// distance model belongs to the context, so that has to be current first.
AudioPlayer::AudioPlayer(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  device_->MakeCurrent();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

// Members are destroyed in reverse order after this body: the clip buffers go while the device and
// its context still exist.
AudioPlayer::~AudioPlayer() {
  device_->MakeCurrent();
  StopAll();
}

void AudioPlayer::Attach(engine::AudioWorld& world) {
  world.SetAdvancesPlayback(false);
}

std::size_t AudioPlayer::voiceCount() const {
  std::size_t n = 0;
  for (const auto& [id, s] : states_) n += (s.mainPlaying ? 1 : 0) + s.voices.size();
  return n;
}

void AudioPlayer::StopAll() {
  for (auto& [id, s] : states_) Release(s);
  states_.clear();
  // Comes after the releases because OpenAL refuses to delete a buffer that a source still holds.
  clips_.Prune();
}

void AudioPlayer::Release(SourceState& state) {
  for (Voice& v : state.voices) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  state.voices.clear();
  if (state.main) {
    alSourceStop(state.main);
    // Detaching also empties the stream queue, so the buffers below can be deleted.
    alSourcei(state.main, AL_BUFFER, 0);
    alDeleteSources(1, &state.main);
    state.main = 0;
  }
  if (state.streamBuffers[0]) alDeleteBuffers(kStreamBuffers, state.streamBuffers);
  // Zeroed names tell StartMain to generate new buffers and keep a second Release from deleting
  // them again.
  std::fill(std::begin(state.streamBuffers), std::end(state.streamBuffers), 0u);
}

void AudioPlayer::ApplyParameters(unsigned al, const engine::AudioSource& source, float volumeScale,
                                  bool loop) {
  // OpenAL cannot play backwards or at pitch 0: the magnitude plays forwards, 0 barely moves.
  const float pitch = std::max(std::fabs(source.effectivePitch()), 1e-3f);
  alSourcef(al, AL_PITCH, pitch);
  alSourcef(al, AL_GAIN, source.effectiveVolume() * volumeScale);
  alSourcei(al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // The blend acts as a switch: below 0.5 the source is flat, from 0.5 on fully positional.
  if (source.spatialBlend() >= 0.5f) {
    const glm::vec3 p = ToAl(source.transform().position());
    alSourcei(al, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(al, AL_POSITION, p.x, p.y, p.z);
    // With the inverse clamped model and rolloff 1, the gain is minimum distance / distance:
    // minimum 2 at distance 4 gives 0.5. Nearer than the minimum it stays 1, and past the maximum
    // it falls no further.
    alSourcef(al, AL_REFERENCE_DISTANCE, std::max(source.minDistance(), 1e-3f));
    alSourcef(al, AL_MAX_DISTANCE, std::max(source.maxDistance(), source.minDistance()));
    alSourcef(al, AL_ROLLOFF_FACTOR, 1.0f);
  } else {
    // Relative to the listener at the origin with no rolloff, the sound keeps its level wherever
    // the listener goes.
    alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(al, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(al, AL_ROLLOFF_FACTOR, 0.0f);
  }
}

void AudioPlayer::SyncListener(const engine::AudioWorld& world) {
  alListenerf(AL_GAIN, world.masterVolume());
  // Without a listener, the position and orientation set last stay in force; only the master
  // volume is updated.
  if (const engine::AudioListener* l = world.listener()) {
    const engine::Transform& t = l->transform();
    const glm::vec3 p = ToAl(t.position());
    const glm::vec3 f = ToAl(t.forward());
    const glm::vec3 u = ToAl(t.up());
    const float orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
  }
}

void AudioPlayer::StopMain(SourceState& state) {
  if (state.main) {
    alSourceStop(state.main);
    alSourcei(state.main, AL_BUFFER, 0);  // also unqueues stream buffers
  }
  state.mainPlaying = false;
  state.streaming = false;
}

void AudioPlayer::StartMain(engine::AudioSource& source, SourceState& state) {
  // The old playback must end first: OpenAL does not let a playing source change its buffer, and a
  // restarted stream needs its queue empty.
  StopMain(state);
  if (!state.main) alGenSources(1, &state.main);
  if (source.stream()) {
    if (!state.streamBuffers[0]) alGenBuffers(kStreamBuffers, state.streamBuffers);
    state.streaming = true;
    for (unsigned b : state.streamBuffers) {
      FeedStream(source, state);  // fills one buffer per call while there are free ones
      (void)b;
    }
  } else {
    const unsigned buffer = clips_.Get(source.clip());
    if (buffer == 0) return;
    alSourcei(state.main, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(state.main, AL_SEC_OFFSET, source.time());
  }
  // Streams never loop in OpenAL, since a looping queue would repeat its buffers and never release
  // them for refilling.
  ApplyParameters(state.main, source, 1.0f, source.loop() && !state.streaming);
  alSourcePlay(state.main);
  state.mainPlaying = true;
}

void AudioPlayer::FeedStream(engine::AudioSource& source, SourceState& state) {
  engine::AudioStream* stream = source.stream().get();
  if (!stream || !state.main) return;
  // Reuse processed buffers; before the first play every buffer is free.
  ALint queued = 0, processed = 0;
  alGetSourcei(state.main, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(state.main, AL_BUFFERS_PROCESSED, &processed);
  unsigned buffer = 0;
  if (processed > 0) {
    alSourceUnqueueBuffers(state.main, 1, &buffer);
  } else if (queued < kStreamBuffers) {
    // While the queue first fills, its length is the index of the next free buffer: with 2 queued,
    // streamBuffers[2] is next. This holds because a buffer unqueued above is queued again in the
    // same call.
    buffer = state.streamBuffers[queued];
  } else {
    return;
  }
  const int channels = std::clamp(stream->channels(), 1, 8);
  // Each call supplies 1024 frames. At 48000 Hz four queued buffers last 4096 / 48000 s, about 85
  // ms, which is how long a stream can go without an Update before it runs dry.
  streamScratch_.assign(static_cast<std::size_t>(kStreamFrames * channels), 0.0f);
  stream->Read(streamScratch_);  // an underrun leaves silence
  const int outChannels = channels == 2 ? 2 : 1;
  streamPcm_.resize(static_cast<std::size_t>(kStreamFrames * outChannels));
  for (int f = 0; f < kStreamFrames; ++f) {
    for (int c = 0; c < outChannels; ++c) {
      float v = 0.0f;
      if (outChannels == 2 || channels == 1) {
        v = streamScratch_[static_cast<std::size_t>(f * channels + c)];
      } else {
        for (int k = 0; k < channels; ++k) v += streamScratch_[static_cast<std::size_t>(f * channels + k)];
        v /= static_cast<float>(channels);
      }
      v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
      streamPcm_[static_cast<std::size_t>(f * outChannels + c)] =
          static_cast<short>(std::lround(v * 32767.0f));
    }
  }
  alBufferData(buffer, outChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, streamPcm_.data(),
               static_cast<ALsizei>(streamPcm_.size() * sizeof(short)), stream->sampleRate());
  alSourceQueueBuffers(state.main, 1, &buffer);
}

// Brings one source's OpenAL side in line with the model. A changed clip first silences the old
// one; then the request count is compared, because isPlaying() alone cannot show that a source
// already playing was started again.
void AudioPlayer::SyncSource(engine::AudioSource& source, SourceState& state, bool paused) {
  const int clipId = source.clip() ? source.clip()->GetInstanceID() : -1;
  if (clipId != state.clipId && !source.stream()) {
    StopMain(state);
    state.clipId = clipId;
  }
  if (source.playRequestCount() != state.playRequests) {
    state.playRequests = source.playRequestCount();
    state.clipId = clipId;
    StartMain(source, state);
  } else if (state.mainPlaying && !source.isPlaying()) {
    StopMain(state);  // Stop() on the model
  }
  const bool hold = paused || source.isPaused();
  if (state.mainPlaying) {
    ApplyParameters(state.main, source, 1.0f, source.loop() && !state.streaming);
    if (state.streaming) {
      // One pass per buffer refills all that finished since the last frame; calls with nothing to
      // refill return early.
      for (int i = 0; i < kStreamBuffers; ++i) FeedStream(source, state);
      if (!hold && State(state.main) != AL_PLAYING) alSourcePlay(state.main);  // after an underrun
    }
    if (hold && State(state.main) == AL_PLAYING) alSourcePause(state.main);
    if (!hold && State(state.main) == AL_PAUSED) alSourcePlay(state.main);
  }

  // One-shots: start new ones, drop the ones the model dropped.
  const auto& voices = source.voices();
  // The AL source is deleted inside the predicate, because erasing a Voice alone would leave it
  // behind.
  std::erase_if(state.voices, [&](Voice& v) {
    const bool kept =
        std::any_of(voices.begin(), voices.end(), [&](const engine::AudioVoice& m) { return m.id == v.id; });
    if (!kept) {
      alSourceStop(v.source);
      alDeleteSources(1, &v.source);
    }
    return !kept;
  });
  for (const engine::AudioVoice& m : voices) {
    auto it =
        std::find_if(state.voices.begin(), state.voices.end(), [&](const Voice& v) { return v.id == m.id; });
    if (it == state.voices.end()) {
      const unsigned buffer = clips_.Get(m.clip);
      if (buffer == 0) continue;
      Voice v;
      v.id = m.id;
      alGenSources(1, &v.source);
      alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
      alSourcef(v.source, AL_SEC_OFFSET, m.time);
      v.volumeScale = m.volumeScale;
      v.loudness = ClipPeak(*m.clip) * std::max(m.volumeScale, 0.0f);
      ApplyParameters(v.source, source, m.volumeScale, false);
      alSourcePlay(v.source);
      state.voices.push_back(v);
    } else {
      ApplyParameters(it->source, source, m.volumeScale, false);
      if (hold && State(it->source) == AL_PLAYING) alSourcePause(it->source);
      if (!hold && State(it->source) == AL_PAUSED) alSourcePlay(it->source);
    }
  }
  // Has to be last: ApplyParameters has just set full gains, which ducking lowers. When no
  // one-shot is left, those full gains simply stand.
  Duck(state, source);
}

void AudioPlayer::Duck(const SourceState& state, const engine::AudioSource& source) {
  if (state.voices.empty()) return;
  const Voice* lead = &state.voices.front();
  for (const Voice& v : state.voices) {
    // `>=` lets a later voice win a tie; new voices are appended, so that is the newer one.
    if (v.loudness >= lead->loudness) lead = &v;
  }
  float others = state.mainPlaying ? 1.0f : 0.0f;
  for (const Voice& v : state.voices) others += &v == lead ? 0.0f : v.loudness;
  const float leadPeak = std::min(lead->loudness, 1.0f);
  float duck = 1.0f - kDuckDepth * leadPeak;
  // With nothing but the lead playing, `others` is 0 and the division must be skipped.
  if (others > 0.0f) duck = std::min(duck, std::max(kCeiling - leadPeak, 0.0f) / others);
  const float volume = source.effectiveVolume();
  if (state.mainPlaying) alSourcef(state.main, AL_GAIN, volume * duck);
  for (const Voice& v : state.voices) {
    alSourcef(v.source, AL_GAIN, volume * v.volumeScale * (&v == lead ? 1.0f : duck));
  }
}

// Runs after rendering, so positions and endings include this frame. StopMain clears mainPlaying,
// so a stopped source found here has ended by itself.
void AudioPlayer::Report(engine::AudioSource& source, SourceState& state) {
  if (state.mainPlaying && !state.streaming) {
    const ALint s = State(state.main);
    if (s == AL_STOPPED || s == AL_INITIAL) {
      state.mainPlaying = false;
      source.SyncPlayback(0.0f, false);
    } else {
      ALfloat offset = 0.0f;
      alGetSourcef(state.main, AL_SEC_OFFSET, &offset);
      source.SyncPlayback(offset, true);
    }
  } else if (state.streaming) {
    // A stream counts as playing even when its AL source has run dry, since SyncSource refills and
    // restarts it; its position is reported as 0.
    source.SyncPlayback(0.0f, true);
  }
  for (auto it = state.voices.begin(); it != state.voices.end();) {
    if (State(it->source) == AL_STOPPED) {
      source.FinishVoice(it->id);
      alDeleteSources(1, &it->source);
      it = state.voices.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioPlayer::Update(engine::AudioWorld& world, float seconds) {
  device_->MakeCurrent();
  // Set again each frame, so the model stays passive even for a world that was not passed to
  // Attach.
  world.SetAdvancesPlayback(false);
  SyncListener(world);
  // Marks and sweeps: a state whose source is no longer listed by the world stays unseen and is
  // released below.
  for (auto& [id, s] : states_) s.seen = false;
  for (engine::AudioSource* source : world.sources()) {
    SourceState& state = states_[source->GetInstanceID()];
    state.owner = source;
    state.seen = true;
    SyncSource(*source, state, world.paused());
  }
  for (auto it = states_.begin(); it != states_.end();) {
    if (!it->second.seen) {
      Release(it->second);
      it = states_.erase(it);
    } else {
      ++it;
    }
  }
  // A loopback device moves only here, so sources must be synced before and reported after; on the
  // system device the call does nothing.
  device_->Render(seconds);
  for (engine::AudioSource* source : world.sources()) Report(*source, states_[source->GetInstanceID()]);
  // By now stopped one-shots and vanished sources have let go of their buffers, so those of
  // expired clips can be deleted.
  clips_.Prune();
}

}  // namespace frontend
