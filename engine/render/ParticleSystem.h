#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RenderWorld;

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

/// A particle emitter as data: its settings, the play/stop requests it was given and a simple
/// emission state (how many particles are alive, counted in batches per frame; no positions).
/// The frontend draws particles from these settings and counts. Playback advances in Update by
/// the frame time (scaled, or unscaled with `useUnscaledTime`). Each cycle lasts `duration`
/// seconds; a looping system starts the next cycle, a non-looping one stops emitting and stops
/// playing once its last particle has died. Play on a system also plays those on its children.
class ParticleSystem : public Component {
 public:
  /// `count` particles emitted when the cycle's clock passes `time`.
  struct Burst {
    float time = 0.0f;
    int count = 0;
  };

  ParticleSystem();

  // Settings.
  float duration() const { return duration_; }
  void SetDuration(float seconds);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds);
  float startSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float startSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  Color startColor() const { return startColor_; }
  void SetStartColor(const Color& c) { startColor_ = c; }
  int maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count);
  /// Particles per second while emitting.
  float rateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(float rate);
  const std::vector<Burst>& bursts() const { return bursts_; }
  void SetBursts(std::vector<Burst> bursts) { bursts_ = std::move(bursts); }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { useUnscaledTime_ = unscaled; }

  // Control.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emits `count` particles at once (also while stopped).
  void Emit(int count);
  /// Advances the simulation by `seconds` (what Update does with the frame time).
  void Simulate(float seconds);

  // State.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  /// Live particles exist.
  bool IsAlive() const { return particleCount_ > 0; }
  int particleCount() const { return particleCount_; }
  /// Seconds into the current cycle.
  float time() const { return cycleTime_; }
  /// Number of Play calls that started (or restarted) playback; the frontend starts its effect
  /// when this moves.
  std::uint64_t playRequestCount() const { return playRequests_; }
  /// Particles emitted since creation.
  std::int64_t emittedCount() const { return emitted_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Batch {
    double bornAt;
    int count;
  };
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void PlaySelf();
  void EmitNow(int count);
  void AgeParticles();

  float duration_ = 5.0f;
  bool loop_ = true;
  bool playOnAwake_ = true;
  float startLifetime_ = 5.0f;
  float startSpeed_ = 5.0f;
  float startSize_ = 1.0f;
  Color startColor_ = Color::white;
  int maxParticles_ = 1000;
  float rateOverTime_ = 10.0f;
  std::vector<Burst> bursts_;
  bool useUnscaledTime_ = false;

  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  double clock_ = 0.0;  // simulated seconds since creation (particle ages)
  float rateCarry_ = 0.0f;
  int particleCount_ = 0;
  std::deque<Batch> batches_;
  std::uint64_t playRequests_ = 0;
  std::int64_t emitted_ = 0;
  RenderWorld* world_ = nullptr;
};

}  // namespace engine
