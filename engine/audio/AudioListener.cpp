/*
 * Registers the listener with the current AudioWorld while enabled, and forwards the static volume
 * and pause calls to that same module, which holds their state.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioWorld.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
// Null without a runtime: the getters then report volume 1 and not paused, and the setters do
// nothing.
AudioWorld* CurrentAudioWorld() {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime ? &runtime->Module<AudioWorld>() : nullptr;
}
}  // namespace

AudioListener::AudioListener() {
  SetReceivesCallbacks(false);
}

float AudioListener::volume() {
  const AudioWorld* w = CurrentAudioWorld();
  return w ? w->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioWorld* w = CurrentAudioWorld()) w->SetMasterVolume(volume);
}

bool AudioListener::pause() {
  const AudioWorld* w = CurrentAudioWorld();
  return w && w->paused();
}

void AudioListener::SetPause(bool paused) {
  if (AudioWorld* w = CurrentAudioWorld()) w->SetPaused(paused);
}

void AudioListener::OnEnable() {
  world_ = &AudioWorld::Current();
  world_->Add(*this);
}

void AudioListener::OnDisable() {
  // Uses the world remembered by `OnEnable`, so removal reaches the list that was joined.
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

}  // namespace engine
