/*
 * Emits fixed bursts of motionless particles and checks their pixels together with the renderer's
 * counts of draws and particles. AddBurst sets up each system so that just the requested number
 * exists, which makes the counts exact. The tests then move the camera, clear a system or emit
 * again with other start values, and take a new picture.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "frontend/SceneRenderer.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/TestScene.h"

namespace frontend_test {
namespace {

using ParticleDrawingTest = FrontendTest;

/// A burst of still red particles in a small box in front of the camera.
engine::ParticleSystem& AddBurst(const glm::vec3& at, int count) {
  engine::GameObject& go = engine::GameObject::Create("Burst");
  go.transform().SetPosition(at);
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  // Stops and clears the system before setting it up; with the emission rate at 0 as well, the
  // Emit call at the end is the sole source of particles.
  ps.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  ps.SetRateOverTime(0.0f);
  ps.SetShapeType(engine::ParticleSystemShapeType::Box);
  // The box has no depth, so all the particles lie in one plane facing along z.
  ps.SetShapeBoxSize({0.6f, 0.6f, 0.0f});
  ps.SetStartSpeed(0.0f);
  ps.SetStartSize(0.4f);
  ps.SetStartColor({1, 0, 0, 1});
  ps.SetMaterial(engine::Material::Create("Glass", "Particles/Unlit"));
  ps.Emit(count);
  return ps;
}

TEST_F(ParticleDrawingTest, ParticlesShowAsCameraFacingQuadsOneDrawPerSystem) {
  Open();
  AddCamera({0, 0, 0}, {0, 0, 1});
  engine::ParticleSystem& near = AddBurst({0, 0, 4}, 40);
  AddBurst({1.5f, 0, 8}, 10);
  const frontend::Image shown = Picture();
  const int cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_GT(shown.Channel(cx, cy, 0), 200);
  EXPECT_LT(shown.Channel(cx, cy, 2), 60);
  EXPECT_EQ(frontend_->renderer()->particles().drawCalls(), 2);
  // 40 + 10 particles from the two systems.
  EXPECT_EQ(frontend_->renderer()->particles().drawnParticles(), 50);

  // Seen from the side, the quads still face the camera: the burst still shows.
  engine::Camera::main()->transform().SetPosition({-4, 0, 4});
  engine::Camera::main()->transform().LookAt({0, 0, 4});
  const frontend::Image side = Picture();
  EXPECT_GT(side.Channel(cx, cy, 0), 200);

  near.Clear();
  engine::Camera::main()->transform().SetPosition({0, 0, 0});
  engine::Camera::main()->transform().LookAt({0, 0, 4});
  const frontend::Image cleared = Picture();
  EXPECT_LT(cleared.Channel(cx, cy, 0), 200);
  // The cleared system costs no draw, which leaves the far one.
  EXPECT_EQ(frontend_->renderer()->particles().drawCalls(), 1);
}

TEST_F(ParticleDrawingTest, FadedParticlesBlendWithTheBackground) {
  Open();
  engine::Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor({0, 0, 1, 1});
  engine::ParticleSystem& ps = AddBurst({0, 0, 4}, 1);
  ps.SetShapeBoxSize({0, 0, 0});
  // Removes the particle AddBurst emitted with the old values, so that one large quad, placed
  // exactly in the centre by the zero-sized box, is all that blends.
  ps.Clear();
  ps.SetStartColor({1, 0, 0, 0.5f});
  ps.SetStartSize(2.0f);
  ps.Emit(1);
  const frontend::Image half = Picture();
  const int cx = kWidth / 2, cy = kHeight / 2;
  // Half red over blue.
  EXPECT_NEAR(half.Channel(cx, cy, 0), 128, 12);
  EXPECT_NEAR(half.Channel(cx, cy, 2), 128, 12);
}

}  // namespace
}  // namespace frontend_test
