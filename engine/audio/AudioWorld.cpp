/*
 * Keeps the enabled sources and listeners as plain pointers, which stay valid because the
 * components add and remove themselves. `BeginFrame` moves the sources on by unscaled time, but
 * only while `advancesPlayback_` is set.
 */
#include "engine/audio/AudioWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AudioWorld::AudioWorld(Runtime& /*runtime*/) {}

AudioWorld& AudioWorld::Current() {
  return Runtime::Current().Module<AudioWorld>();
}

void AudioWorld::SetMasterVolume(float volume) {
  masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioWorld::Add(AudioSource& s) {
  // A source listed twice would advance twice per frame.
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioWorld::Remove(AudioSource& s) {
  std::erase(sources_, &s);
}

void AudioWorld::Add(AudioListener& l) {
  if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end()) listeners_.push_back(&l);
}

void AudioWorld::Remove(AudioListener& l) {
  std::erase(listeners_, &l);
}

void AudioWorld::Advance(float seconds) {
  if (paused_) return;
  // The sources run one after another, so they can share a single scratch buffer.
  for (AudioSource* s : sources_) s->Advance(seconds, scratch_);
}

void AudioWorld::BeginFrame() {
  if (advancesPlayback_) Advance(Time::UnscaledDeltaTime());
}

void AudioWorld::RecordOneShot(const std::string& clip, double unscaledTime) {
  // Only the first call for a name stores its time; three calls leave a count of 3 with the first
  // time.
  const auto [it, added] = oneShots_.try_emplace(clip, OneShotCount{0, unscaledTime});
  ++it->second.count;
}

}  // namespace engine
