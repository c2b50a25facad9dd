#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::SetDuration(float seconds) {
  duration_ = std::max(seconds, 0.05f);
}

void ParticleSystem::SetStartLifetime(float seconds) {
  startLifetime_ = std::max(seconds, 0.0f);
}

void ParticleSystem::SetMaxParticles(int count) {
  maxParticles_ = std::max(count, 0);
}

void ParticleSystem::SetRateOverTime(float rate) {
  rateOverTime_ = std::isfinite(rate) ? std::max(rate, 0.0f) : 0.0f;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    if (!p->IsDestroyed()) f(*p);
  }
}

void ParticleSystem::Awake() {
  if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnEnable() {
  world_ = &RenderWorld::Current();
  world_->Add(*this);
}

void ParticleSystem::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void ParticleSystem::PlaySelf() {
  if (paused_) {
    paused_ = false;  // resumes where it was
    return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0f;
  ++playRequests_;
  for (const Burst& b : bursts_) {
    if (b.time <= 0.0f) EmitNow(b.count);
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    p.playing_ = false;
    p.paused_ = false;
    p.emitting_ = false;
    p.cycleTime_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
      p.batches_.clear();
      p.particleCount_ = 0;
    }
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    p.batches_.clear();
    p.particleCount_ = 0;
  });
}

void ParticleSystem::Emit(int count) {
  EmitNow(count);
}

void ParticleSystem::EmitNow(int count) {
  const int room = maxParticles_ - particleCount_;
  const int n = std::min(std::max(count, 0), std::max(room, 0));
  if (n == 0) return;
  if (!batches_.empty() && batches_.back().bornAt == clock_) {
    batches_.back().count += n;
  } else {
    batches_.push_back({clock_, n});
  }
  particleCount_ += n;
  emitted_ += n;
}

void ParticleSystem::AgeParticles() {
  while (!batches_.empty() && clock_ - batches_.front().bornAt >= static_cast<double>(startLifetime_)) {
    particleCount_ -= batches_.front().count;
    batches_.pop_front();
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0.0f) || paused_) return;
  clock_ += seconds;
  AgeParticles();
  if (!playing_) return;
  if (emitting_) {
    const float from = cycleTime_;
    float to = cycleTime_ + seconds;
    rateCarry_ += rateOverTime_ * seconds;
    const int fromRate = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(fromRate);
    int count = fromRate;
    for (const Burst& b : bursts_) {
      if (b.time > from && b.time <= std::min(to, duration_)) count += b.count;
    }
    if (to >= duration_) {
      if (loop_) {
        to = std::fmod(to, duration_);
        for (const Burst& b : bursts_) {
          if (b.time <= to) count += b.count;  // bursts of the cycle that just began (time 0 included)
        }
      } else {
        emitting_ = false;
        to = duration_;
      }
    }
    cycleTime_ = to;
    EmitNow(count);
  }
  if (!emitting_ && particleCount_ == 0) {
    playing_ = false;
    cycleTime_ = 0.0f;
  }
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
