/*
 * Checks particle birth, motion, ageing, seeding and validation. Tests get a stopped, empty system
 * from MakeSystem, set what they need, then create particles through Emit or through Play with a
 * rate or burst. Most advance time by calling Simulate with a fixed step, which also works on a
 * stopped system; the last one goes through the Runtime's tick. Particle positions are stored in
 * the system's simulation space, so local ones need the transform's matrix to become world
 * positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

/// A stopped system with no automatic emission, so each test emits what it needs.
ParticleSystem& MakeSystem(const char* name) {
  GameObject& go = GameObject::Create(name);
  auto& ps = go.AddComponent<ParticleSystem>();
  // Clears as well as stops, so the exact particle counts in the tests start from zero.
  ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  ps.SetRateOverTime(0.0f);
  ps.SetStartLifetime(2.0f);
  return ps;
}

TEST(ParticleSimulationTest, ShapesPlaceAndAimNewParticles) {
  Runtime rt;
  struct Case {
    ParticleSystemShapeType shape;
    float maxDistance;  // from the origin at birth
    float minForward;   // least z of the unit direction
  };
  // The box limit is half the diagonal of a unit box, 0.5 x sqrt(3) = 0.866. The cone's least
  // forward part is the cosine of its 30 degree angle, also 0.866, less a little slack. A limit of
  // -1 leaves the direction open.
  const Case cases[] = {
      {ParticleSystemShapeType::Point, 1e-6f, -1.0f},
      {ParticleSystemShapeType::Sphere, 0.5f, -1.0f},
      {ParticleSystemShapeType::Box, 0.5f * std::sqrt(3.0f), 1.0f},
      {ParticleSystemShapeType::Cone, 0.5f, std::cos(30.0f * 3.14159265f / 180.0f) - 1e-4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    ParticleSystem& ps = MakeSystem("Shape");
    ps.SetShapeType(c.shape);
    ps.SetShapeRadius(0.5f);
    ps.SetShapeAngle(30.0f);
    ps.SetStartSpeed(2.0f);
    ps.Emit(200);
    ASSERT_EQ(ps.particleCount(), 200);
    float farthest = 0.0f;
    bool spread = false;
    for (const Particle& p : ps.particles()) {
      EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
      EXPECT_GE(p.velocity.z / 2.0f, c.minForward);
      farthest = std::max(farthest, glm::length(p.position));
      // Directions are compared with the first particle's; at speed 2 a difference above 0.1 is
      // far more than rounding.
      spread = spread || glm::length(p.velocity - ps.particles().front().velocity) > 0.1f;
    }
    EXPECT_LE(farthest, c.maxDistance + 1e-5f);
    EXPECT_EQ(spread, c.shape != ParticleSystemShapeType::Box);  // a box emits straight ahead
  }
}

TEST(ParticleSimulationTest, ParticlesFallAgeAndTakeTheirColourAndSizeOverLife) {
  Runtime rt;
  ParticleSystem& ps = MakeSystem("Glass");
  ps.SetShapeType(ParticleSystemShapeType::Box);
  // A box without extent and a start speed of zero leave the particles at rest at the origin, so
  // the motion measured below comes from gravity alone.
  ps.SetShapeBoxSize({0, 0, 0});
  ps.SetStartSpeed(0.0f);
  ps.SetGravityModifier(0.5f);
  ps.SetStartLifetime(1.0f);
  ps.SetStartColor({1, 0.5f, 0.2f, 1});
  ps.SetColorOverLifetimeEnabled(true);
  ps.SetColorOverLifetimeEnd({1, 1, 1, 0});
  ps.SetSizeOverLifetimeEnabled(true);
  ps.SetSizeOverLifetime(AnimationCurve::Linear(0, 1, 1, 0));
  ps.Emit(3);
  for (int i = 0; i < 30; ++i) ps.Simulate(1.0f / 60.0f);  // half a second
  ASSERT_EQ(ps.particleCount(), 3);
  const Particle& p = ps.particles().front();
  // Semi-implicit Euler: the velocity gains g/2 x dt each step before the move.
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f * 0.5f, 1e-3f);
  // Thirty steps add up to 4.905 x 465 / 3600 = 0.634 downwards, slightly more than the exact
  // 0.613; the window holds both.
  EXPECT_LT(p.position.y, -0.55f);
  EXPECT_GT(p.position.y, -0.66f);
  EXPECT_NEAR(ps.CurrentColor(p).a, 0.5f, 1e-3f);
  // The colour over life multiplies the start colour: green is 0.5 x 1 = 0.5 throughout, where a
  // blend from start to end colour would give 0.75 at half life.
  EXPECT_NEAR(ps.CurrentColor(p).g, 0.5f, 1e-6f);
  EXPECT_NEAR(ps.CurrentSize(p), 0.5f, 1e-3f);
  // One step more than the remaining half second, so rounding in the summed age can't leave a
  // particle just short of its 1 s lifetime.
  for (int i = 0; i < 31; ++i) ps.Simulate(1.0f / 60.0f);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSimulationTest, WorldSpaceParticlesStayWhereTheyWereBornLocalOnesRide) {
  Runtime rt;
  for (const auto space : {ParticleSystemSimulationSpace::World, ParticleSystemSimulationSpace::Local}) {
    ParticleSystem& ps = MakeSystem("Space");
    ps.SetSimulationSpace(space);
    ps.SetShapeType(ParticleSystemShapeType::Point);
    ps.SetStartSpeed(0.0f);
    ps.transform().SetPosition({5, 0, 0});
    ps.Emit(1);
    // Moving the system after the birth separates the two spaces: a world particle stays at x = 5,
    // a local one goes along to -5.
    ps.transform().SetPosition({-5, 0, 0});
    ps.Simulate(0.1f);
    const glm::vec3 stored = ps.particles().front().position;
    const glm::vec3 world = space == ParticleSystemSimulationSpace::World
                                ? stored
                                : glm::vec3(ps.transform().localToWorldMatrix() * glm::vec4(stored, 1));
    EXPECT_NEAR(world.x, space == ParticleSystemSimulationSpace::World ? 5.0f : -5.0f, 1e-5f);
  }
}

TEST(ParticleSimulationTest, SameSeedSameParticlesAndRangesAreRespected) {
  Runtime rt;
  const auto run = [](std::uint32_t seed) {
    ParticleSystem& ps = MakeSystem("Seeded");
    ps.SetRandomSeed(seed);
    ps.SetShapeType(ParticleSystemShapeType::Sphere);
    ps.SetStartSpeed(1.0f);
    ps.SetStartSpeedMax(3.0f);
    ps.SetStartSize(0.1f);
    ps.SetStartSizeMax(0.3f);
    ps.SetRandomStartColor(true);
    ps.SetStartColor({0, 0, 0, 1});
    ps.SetStartColorMax({1, 1, 1, 1});
    // 100 per second over 20 steps of 0.02 s gives about 40 particles, and none reaches its 2 s
    // lifetime, hence the check for more than 30.
    ps.SetRateOverTime(100.0f);
    ps.Play();
    for (int i = 0; i < 20; ++i) ps.Simulate(0.02f);
    return ps.particles();
  };
  const auto a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 30u);
  // Both start outside the allowed 0.1 to 0.3, so the first particle replaces them.
  float minSize = 1, maxSize = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_GE(a[i].startSize, 0.1f);
    EXPECT_LE(a[i].startSize, 0.3f);
    minSize = std::min(minSize, a[i].startSize);
    maxSize = std::max(maxSize, a[i].startSize);
    const float speed = glm::length(a[i].velocity);
    EXPECT_GE(speed, 1.0f - 1e-4f);
    EXPECT_LE(speed, 3.0f + 1e-4f);
  }
  // The sizes must cover more than half of the 0.2 wide range, so a constant size would fail.
  EXPECT_GT(maxSize - minSize, 0.1f);
  EXPECT_NE(a.front().position, c.front().position);
}

TEST(ParticleSimulationTest, BadValuesAreRefusedWithOneLineEach) {
  Runtime rt;
  ParticleSystem& ps = MakeSystem("Bad");
  LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ps.SetStartSize(-1.0f);
  ps.SetStartLifetime(nan);
  ps.SetRateOverTime(inf);
  ps.SetGravityModifier(nan);
  ps.SetStartColor({nan, 0, 0, 1});
  ps.SetMaxParticles(-5);
  ps.SetBursts({{0.0f, -3}});
  EXPECT_EQ(log.Count(LogLevel::Warning, "Particle system \"Bad\""), 7u);
  // Each refused setter keeps the earlier value: the lifetime of 2 and the rate of 0 come from
  // MakeSystem, the others are the system's defaults.
  EXPECT_EQ(ps.startSize(), 1.0f);
  EXPECT_EQ(ps.startLifetime(), 2.0f);
  EXPECT_EQ(ps.rateOverTime(), 0.0f);
  EXPECT_EQ(ps.gravityModifier(), 0.0f);
  EXPECT_EQ(ps.startColor(), Color::white);
  EXPECT_EQ(ps.maxParticles(), 1000);
  EXPECT_TRUE(ps.bursts().empty());
  ps.SetGravityModifier(-0.2f);  // a negative modifier is a valid upward pull
  EXPECT_EQ(ps.gravityModifier(), -0.2f);
}

TEST(ParticleSimulationTest, StoppedParticlesStillMoveUntilTheyDie) {
  Runtime rt;
  ParticleSystem& ps = MakeSystem("Stopped");
  ps.SetLoop(false);
  ps.SetDuration(0.1f);
  ps.SetBursts({{0.0f, 5}});
  ps.SetStartSpeed(1.0f);
  ps.Play();
  ASSERT_TRUE(ps.isPlaying());
  // A plain Stop ends emission but keeps living particles. The burst at time 0 has already come
  // out during Play, since no tick runs before front() is read.
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.IsAlive());
  const glm::vec3 before = ps.particles().front().position;
  // The 0.1 s tick is well within the 2 s lifetime, so the particles are still there to compare.
  rt.Tick(0.1f);
  EXPECT_NE(ps.particles().front().position, before);
}

}  // namespace
}  // namespace engine
