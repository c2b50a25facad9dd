/*
 * Simulates particles on the CPU for one emitter component. Update feeds the frame time to
 * Simulate, which first ages and moves the live particles through Advance, then works out how many
 * the rate and the bursts owe, and passes that count to EmitNow, which calls Spawn for each.
 * Playback is held in three flags: playing_, paused_ and emitting_. The public controls apply to
 * this system or a whole hierarchy through ForSelfAndChildren, while cycleTime_ and rateCarry_
 * carry emission progress from one step to the next.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

bool ColorIsValid(const Color& c) {
  for (float v : {c.r, c.g, c.b, c.a}) {
    if (!std::isfinite(v) || v < 0.0f) return false;
  }
  return true;
}

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

bool ParticleSystem::Accept(const char* field, float value, bool allowNegative) const {
  if (std::isfinite(value) && (allowNegative || value >= 0.0f)) return true;
  Log::Warning("Particle system \"{}\": {} {} refused (a finite value{} is needed); kept as it was", OwnerName(),
               field, value, allowNegative ? "" : " of 0 or more");
  return false;
}

bool ParticleSystem::AcceptColor(const char* field, const Color& c) const {
  if (ColorIsValid(c)) return true;
  Log::Warning("Particle system \"{}\": {} refused (finite components of 0 or more are needed); kept as it was",
               OwnerName(), field);
  return false;
}

std::string ParticleSystem::OwnerName() const {
  return gameObject().name();
}

// The floor of 0.05 keeps the divisor of the fmod in Simulate above zero.
void ParticleSystem::SetDuration(float seconds) {
  if (Accept("duration", seconds)) duration_ = std::max(seconds, 0.05f);
}

void ParticleSystem::SetStartLifetime(float seconds) {
  if (Accept("startLifetime", seconds)) startLifetime_ = seconds;
}

void ParticleSystem::SetStartSpeed(float speed) {
  if (Accept("startSpeed", speed)) startSpeed_ = speed;
}

void ParticleSystem::SetStartSpeedMax(float speed) {
  if (Accept("startSpeedMax", speed)) startSpeedMax_ = speed;
}

void ParticleSystem::SetStartSize(float size) {
  if (Accept("startSize", size)) startSize_ = size;
}

void ParticleSystem::SetStartSizeMax(float size) {
  if (Accept("startSizeMax", size)) startSizeMax_ = size;
}

void ParticleSystem::SetStartColor(const Color& c) {
  if (AcceptColor("startColor", c)) startColor_ = c;
}

void ParticleSystem::SetStartColorMax(const Color& c) {
  if (AcceptColor("startColorMax", c)) startColorMax_ = c;
}

void ParticleSystem::SetColorOverLifetimeStart(const Color& c) {
  if (AcceptColor("colorOverLifetimeStart", c)) colorOverLifetimeStart_ = c;
}

void ParticleSystem::SetColorOverLifetimeEnd(const Color& c) {
  if (AcceptColor("colorOverLifetimeEnd", c)) colorOverLifetimeEnd_ = c;
}

void ParticleSystem::SetGravityModifier(float modifier) {
  if (Accept("gravityModifier", modifier, true)) gravityModifier_ = modifier;
}

// The float cast serves only the check; the int itself is stored. Lowering the cap removes no live
// particles, it only blocks new ones until enough have died.
void ParticleSystem::SetMaxParticles(int count) {
  if (Accept("maxParticles", static_cast<float>(count))) maxParticles_ = count;
}

void ParticleSystem::SetRateOverTime(float rate) {
  if (Accept("rateOverTime", rate)) rateOverTime_ = rate;
}

// All or nothing: one refused entry leaves the whole previous list in place.
void ParticleSystem::SetBursts(std::vector<Burst> bursts) {
  for (const Burst& b : bursts) {
    if (!Accept("burst time", b.time) || !Accept("burst count", static_cast<float>(b.count))) return;
  }
  bursts_ = std::move(bursts);
}

void ParticleSystem::SetShapeRadius(float radius) {
  if (Accept("shapeRadius", radius)) shapeRadius_ = radius;
}

void ParticleSystem::SetShapeAngle(float degrees) {
  if (Accept("shapeAngle", degrees)) shapeAngle_ = std::min(degrees, 90.0f);
}

void ParticleSystem::SetShapeBoxSize(const Vector3& size) {
  if (Accept("shapeBoxSize x", size.x) && Accept("shapeBoxSize y", size.y) && Accept("shapeBoxSize z", size.z)) {
    shapeBoxSize_ = size;
  }
}

// Restarts the random sequence. Seed 0 gives the same value that random_ is constructed with, so a
// default system and one seeded with 0 agree.
void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
  randomSeed_ = seed;
  random_.InitState(0x9E3779B9u ^ seed);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  // f is not called separately for this system here, so it is reached through the returned list.
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    if (!p->IsDestroyed()) f(*p);
  }
}

// Starts this system only; each child decides by its own playOnAwake_.
void ParticleSystem::Awake() {
  if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnEnable() {
  world_ = &RenderWorld::Current();
  world_->Add(*this);
}

// Uses the world remembered by OnEnable, so the system leaves the same list it joined.
void ParticleSystem::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void ParticleSystem::PlaySelf() {
  if (paused_) {
    paused_ = false;  // resumes where it was
    return;
  }
  // Playing again while already playing changes nothing: the cycle is not rewound and
  // playRequests_ does not count it.
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0f;
  ++playRequests_;
  // Bursts at time 0 must fire here, because Simulate takes only times strictly after the start of
  // its step.
  for (const Burst& b : bursts_) {
    if (b.time <= 0.0f) EmitNow(b.count);
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

// With StopEmitting the live particles stay and still age out, since Simulate calls Advance before
// it looks at playing_.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    p.playing_ = false;
    p.paused_ = false;
    p.emitting_ = false;
    p.cycleTime_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  EmitNow(count);
}

void ParticleSystem::EmitNow(int count) {
  // Room can be negative after the cap was lowered, hence the clamp. With a cap of 1000 and 990
  // live, a request for 30 emits 10.
  const int room = maxParticles_ - particleCount();
  const int n = std::min(std::max(count, 0), std::max(room, 0));
  if (n == 0) return;
  const bool world = simulationSpace_ == ParticleSystemSimulationSpace::World;
  // World particles are placed by the transform as it is now; local ones get identity values and
  // follow the transform later.
  const Matrix4x4 toSpace = world ? transform().localToWorldMatrix() : Matrix4x4(1.0f);
  const Quaternion rotation = world ? transform().rotation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  particles_.reserve(static_cast<std::size_t>(maxParticles_));
  for (int i = 0; i < n; ++i) Spawn(toSpace, rotation);
  emitted_ += n;
}

void ParticleSystem::Spawn(const Matrix4x4& toSpace, const Quaternion& rotationToSpace) {
  Vector3 position(0.0f);
  Vector3 direction(0.0f, 0.0f, 1.0f);
  // A uniform z with a uniform angle around it spreads directions evenly over the sphere, without
  // crowding at the poles.
  const auto unitDirection = [this] {
    const float z = random_.Range(-1.0f, 1.0f);
    const float phi = random_.Range(0.0f, 2.0f * kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(phi), r * std::sin(phi), z);
  };
  switch (shapeType_) {
    case ParticleSystemShapeType::Point:
      direction = unitDirection();
      break;
    case ParticleSystemShapeType::Sphere:
      direction = unitDirection();
      // The cube root spreads points evenly through the volume; a plain random radius would crowd
      // the centre.
      position = direction * (shapeRadius_ * std::cbrt(random_.value()));
      break;
    case ParticleSystemShapeType::Box:
      position = Vector3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) *
                 shapeBoxSize_;
      break;
    case ParticleSystemShapeType::Cone: {
      // A point on the base disc; its direction leans outwards by up to the cone's half-angle.
      const float phi = random_.Range(0.0f, 2.0f * kPi);
      // The square root does the same for the disc's area. A draw of 0.25 gives r = 0.5: half the
      // radius out and, with an angle of 25, a lean of 12.5 degrees.
      const float r = std::sqrt(random_.value());
      const Vector3 radial(std::cos(phi), std::sin(phi), 0.0f);
      position = radial * (r * shapeRadius_);
      const float lean = r * shapeAngle_ * kPi / 180.0f;
      direction = glm::normalize(Vector3(0.0f, 0.0f, std::cos(lean)) + radial * std::sin(lean));
      break;
    }
  }
  Particle p;
  p.position = Vector3(toSpace * Vector4(position, 1.0f));
  const float speed =
      startSpeedMax_ > startSpeed_ ? random_.Range(startSpeed_, startSpeedMax_) : startSpeed_;
  // Only the rotation is applied, so the object's scale moves the start position but does not
  // change the speed.
  p.velocity = rotationToSpace * direction * speed;
  p.lifetime = startLifetime_;
  p.startSize = startSizeMax_ > startSize_ ? random_.Range(startSize_, startSizeMax_) : startSize_;
  p.startColor = randomStartColor_ ? Lerp(startColor_, startColorMax_, random_.value()) : startColor_;
  particles_.push_back(p);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (!colorOverLifetimeEnabled_) return p.startColor;
  // A zero lifetime counts as the end of life, which also avoids dividing by zero.
  const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  const Color k = Lerp(colorOverLifetimeStart_, colorOverLifetimeEnd_, t);
  return {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  if (!sizeOverLifetimeEnabled_) return p.startSize;
  const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  // A curve may dip below zero; the size does not.
  return p.startSize * std::max(sizeOverLifetime_.Evaluate(t), 0.0f);
}

void ParticleSystem::Advance(float seconds) {
  Vector3 gravity = (world_ ? world_->particleGravity() : RenderWorld::Current().particleGravity()) * gravityModifier_;
  if (simulationSpace_ == ParticleSystemSimulationSpace::Local) {
    // World gravity is turned into the object's axes, so local particles still fall along world
    // gravity when the object is rotated.
    gravity = glm::inverse(transform().rotation()) * gravity;
  }
  const Vector3 dv = gravity * seconds;
  // Dead particles are replaced by the last one: the order changes, the outcome is deterministic.
  std::size_t i = 0;
  while (i < particles_.size()) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      // i stays put, because the particle just moved into this slot has not been advanced yet.
      continue;
    }
    // Velocity changes before position, so the new speed already counts in this step.
    p.velocity += dv;
    p.position += p.velocity * seconds;
    ++i;
  }
}

void ParticleSystem::Simulate(float seconds) {
  // The negated comparison also rejects NaN.
  if (!(seconds > 0.0f) || !std::isfinite(seconds) || paused_) return;
  // Runs before emission, so particles born in this step start at age 0 and are not moved until
  // the next one.
  Advance(seconds);
  if (!playing_) return;
  if (emitting_) {
    const float from = cycleTime_;
    float to = cycleTime_ + seconds;
    // The fraction is carried over so that low rates still emit. At 10 per second and steps of
    // 0.016 each adds 0.16; the seventh reaches about 1.12, emits one and keeps 0.12.
    rateCarry_ += rateOverTime_ * seconds;
    const int fromRate = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(fromRate);
    int count = fromRate;
    for (const Burst& b : bursts_) {
      // The window excludes its start and includes its end, so a burst on a step boundary fires
      // once.
      if (b.time > from && b.time <= std::min(to, duration_)) count += b.count;
    }
    if (to >= duration_) {
      if (loop_) {
        // With a duration of 5, a step from 4.9 to 5.1 wraps to 0.1: bursts after 4.9 up to 5 were
        // counted above, those from 0 to 0.1 are added below.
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
  // A one-shot system counts as playing until its last particle is gone.
  if (!emitting_ && particles_.empty()) {
    playing_ = false;
    cycleTime_ = 0.0f;
  }
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
