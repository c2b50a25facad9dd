#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/RandomGenerator.h"
#include "engine/math/Types.h"

namespace engine {

class RenderWorld;
class Material;

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
/// Where new particles start: at the origin, inside a sphere, inside a box, or on the base of a
/// cone that opens along the forward axis.
enum class ParticleSystemShapeType { Point, Sphere, Box, Cone };
/// Local: particles ride with the transform. World: once emitted they no longer follow it.
enum class ParticleSystemSimulationSpace { Local, World };

/// One live particle. Positions and velocities are in the system's simulation space.
struct Particle {
  Vector3 position{0.0f};
  float age = 0.0f;
  Vector3 velocity{0.0f};
  float lifetime = 1.0f;
  float startSize = 1.0f;
  Color startColor = Color::white;
};

/// A particle emitter simulated in the engine, deterministic from its `randomSeed`: emission by
/// rate and bursts over cycles of `duration` seconds, each particle with a lifetime, a start
/// speed, size and colour (each drawn from a range when its upper value is above the lower one),
/// gravity scaled by `gravityModifier`, and optional colour and size over its life. Playback
/// advances in Update by the frame time (scaled, or unscaled with `useUnscaledTime`). A looping
/// system starts the next cycle; a non-looping one stops emitting and stops playing once its last
/// particle has died. Play on a system also plays those on its children. The frontend draws every
/// live particle as a camera-facing quad with `material` (one draw call per system).
///
/// Setters refuse non-finite values and negative sizes, times, speeds and counts with one warning
/// line and keep the previous value.
class ParticleSystem : public Component {
 public:
  /// `count` particles emitted when the cycle's clock passes `time`.
  struct Burst {
    float time = 0.0f;
    int count = 0;
  };

  ParticleSystem();

  // Main settings.
  float duration() const { return duration_; }
  void SetDuration(float seconds);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds);
  float startSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed);
  /// Upper end of the start speed range; at or below `startSpeed` the speed is constant.
  float startSpeedMax() const { return startSpeedMax_; }
  void SetStartSpeedMax(float speed);
  float startSize() const { return startSize_; }
  void SetStartSize(float size);
  float startSizeMax() const { return startSizeMax_; }
  void SetStartSizeMax(float size);
  Color startColor() const { return startColor_; }
  void SetStartColor(const Color& c);
  /// With `randomStartColor` each particle's colour is drawn between `startColor` and this one.
  Color startColorMax() const { return startColorMax_; }
  void SetStartColorMax(const Color& c);
  bool randomStartColor() const { return randomStartColor_; }
  void SetRandomStartColor(bool random) { randomStartColor_ = random; }
  /// Multiplies the physics gravity for the particles (0: none; negative floats them up).
  float gravityModifier() const { return gravityModifier_; }
  void SetGravityModifier(float modifier);
  int maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count);
  ParticleSystemSimulationSpace simulationSpace() const { return simulationSpace_; }
  void SetSimulationSpace(ParticleSystemSimulationSpace space) { simulationSpace_ = space; }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { useUnscaledTime_ = unscaled; }
  std::uint32_t randomSeed() const { return randomSeed_; }
  void SetRandomSeed(std::uint32_t seed);

  // Emission.
  /// Particles per second while emitting.
  float rateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(float rate);
  const std::vector<Burst>& bursts() const { return bursts_; }
  void SetBursts(std::vector<Burst> bursts);

  // Shape (in the object's local axes; the cone and the box emit along +Z).
  ParticleSystemShapeType shapeType() const { return shapeType_; }
  void SetShapeType(ParticleSystemShapeType type) { shapeType_ = type; }
  float shapeRadius() const { return shapeRadius_; }
  void SetShapeRadius(float radius);
  /// Half-angle of the cone, degrees (0..90).
  float shapeAngle() const { return shapeAngle_; }
  void SetShapeAngle(float degrees);
  Vector3 shapeBoxSize() const { return shapeBoxSize_; }
  void SetShapeBoxSize(const Vector3& size);

  // Over the particle's life (t = age / lifetime): colour from start to end multiplies the start
  // colour; the size curve multiplies the start size.
  bool colorOverLifetimeEnabled() const { return colorOverLifetimeEnabled_; }
  void SetColorOverLifetimeEnabled(bool on) { colorOverLifetimeEnabled_ = on; }
  Color colorOverLifetimeStart() const { return colorOverLifetimeStart_; }
  void SetColorOverLifetimeStart(const Color& c);
  Color colorOverLifetimeEnd() const { return colorOverLifetimeEnd_; }
  void SetColorOverLifetimeEnd(const Color& c);
  bool sizeOverLifetimeEnabled() const { return sizeOverLifetimeEnabled_; }
  void SetSizeOverLifetimeEnabled(bool on) { sizeOverLifetimeEnabled_ = on; }
  const AnimationCurve& sizeOverLifetime() const { return sizeOverLifetime_; }
  void SetSizeOverLifetime(AnimationCurve curve) { sizeOverLifetime_ = std::move(curve); }

  /// What the particles are drawn with (null: soft white discs tinted by the particle colour).
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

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
  bool IsAlive() const { return !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// The live particles, in simulation space (see `simulationSpace`).
  const std::vector<Particle>& particles() const { return particles_; }
  /// A particle's colour and size now, after the over-lifetime settings.
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;
  /// Seconds into the current cycle.
  float time() const { return cycleTime_; }
  /// Number of Play calls that started (or restarted) playback.
  std::uint64_t playRequestCount() const { return playRequests_; }
  /// Particles emitted since creation.
  std::int64_t emittedCount() const { return emitted_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  bool Accept(const char* field, float value, bool allowNegative = false) const;
  bool AcceptColor(const char* field, const Color& c) const;
  std::string OwnerName() const;
  void PlaySelf();
  void EmitNow(int count);
  void Spawn(const Matrix4x4& toSpace, const Quaternion& rotationToSpace);
  void Advance(float seconds);

  float duration_ = 5.0f;
  bool loop_ = true;
  bool playOnAwake_ = true;
  float startLifetime_ = 5.0f;
  float startSpeed_ = 5.0f;
  float startSpeedMax_ = 0.0f;
  float startSize_ = 1.0f;
  float startSizeMax_ = 0.0f;
  Color startColor_ = Color::white;
  Color startColorMax_ = Color::white;
  bool randomStartColor_ = false;
  float gravityModifier_ = 0.0f;
  int maxParticles_ = 1000;
  ParticleSystemSimulationSpace simulationSpace_ = ParticleSystemSimulationSpace::Local;
  bool useUnscaledTime_ = false;
  std::uint32_t randomSeed_ = 0;
  float rateOverTime_ = 10.0f;
  std::vector<Burst> bursts_;
  ParticleSystemShapeType shapeType_ = ParticleSystemShapeType::Cone;
  float shapeRadius_ = 1.0f;
  float shapeAngle_ = 25.0f;
  Vector3 shapeBoxSize_{1.0f};
  bool colorOverLifetimeEnabled_ = false;
  Color colorOverLifetimeStart_ = Color::white;
  Color colorOverLifetimeEnd_ = Color::white;
  bool sizeOverLifetimeEnabled_ = false;
  AnimationCurve sizeOverLifetime_ = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
  std::shared_ptr<Material> material_;

  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;
  std::vector<Particle> particles_;
  RandomGenerator random_{0x9E3779B9u};
  std::uint64_t playRequests_ = 0;
  std::int64_t emitted_ = 0;
  RenderWorld* world_ = nullptr;
};

}  // namespace engine
