/*
 * Checks the camera's conversions between world, screen and viewport space, and which camera
 * counts as the main one. The fixture sets up a Runtime with one camera and no resolution of its
 * own, so the expected centre (640, 360) rests on a 1280x720 starting size. A screen point carries
 * its depth along the view direction in z, and that depth is what allows the way back to a world
 * point.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Quat;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so the runtime is up before Create and AddComponent
  // run.
  engine::Runtime rt;
  GameObject& go = GameObject::Create("Camera");
  Camera& camera = go.AddComponent<Camera>();
};

TEST_F(CameraTest, PointAheadProjectsToTheScreenCentreAndTheCentreRayIsForward) {
  go.transform().SetPosition({1, 2, 3});
  go.transform().SetRotation(Quat::Euler(20, 35, 0));
  const glm::vec3 forward = go.transform().forward();

  const glm::vec3 screen = camera.WorldToScreenPoint(glm::vec3(1, 2, 3) + forward * 10.0f);
  EXPECT_NEAR(screen.x, 640.0f, 1e-3f);
  EXPECT_NEAR(screen.y, 360.0f, 1e-3f);
  EXPECT_NEAR(screen.z, 10.0f, 1e-4f);

  const engine::Ray ray = camera.ScreenPointToRay({640, 360, 0});
  ExpectNear(ray.direction, forward, 1e-5f);
  // The centre ray starts on the near plane, not at the camera's position, hence the shift along
  // forward.
  ExpectNear(ray.origin, glm::vec3(1, 2, 3) + forward * camera.nearClipPlane(), 1e-5f);
}

TEST_F(CameraTest, ScreenAxesFollowTheConventions) {
  // Camera at the origin looking along +Z: +X world appears right of centre, +Y above it.
  const glm::vec3 right = camera.WorldToScreenPoint({1, 0, 5});
  const glm::vec3 up = camera.WorldToScreenPoint({0, 1, 5});
  EXPECT_GT(right.x, 640.0f);
  EXPECT_NEAR(right.y, 360.0f, 1e-3f);
  EXPECT_GT(up.y, 360.0f);
  // The top edge of the screen lies at half the vertical field of view.
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView() * 0.5f));
  // At depth 5 the view reaches 5 * tanHalf above its axis, so this point lands on the upper edge,
  // y = 720.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 5 * tanHalf, 5}).y, 720.0f, 1e-2f);
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind the camera
}

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
  go.transform().SetPosition({-4, 1.5f, 7});
  go.transform().SetRotation(Quat::Euler(-10, 200, 5));
  engine::Screen::SetResolution(1920, 1080, false);
  const glm::vec3 points[] = {{-4, 1.5f, 20}, {3, -2, 0}, {-10, 6, -8}};
  for (const glm::vec3& p : points) {
    const glm::vec3 s = camera.WorldToScreenPoint(p);
    // A yaw of 200 degrees turns the view towards -Z, so (-4, 1.5, 20) is behind the camera and is
    // skipped; the other two points are in front.
    if (s.z <= 0.0f) continue;
    ExpectNear(camera.ScreenToWorldPoint(s), p, 2e-3f);
    const glm::vec3 vp = camera.WorldToViewportPoint(p);
    ExpectNear(camera.ViewportToWorldPoint(vp), p, 2e-3f);
  }
  // A ray through a screen point passes through the world point at that screen position.
  const glm::vec3 target(3, -2, 0);
  const glm::vec3 s = camera.WorldToScreenPoint(target);
  ASSERT_GT(s.z, 0.0f);
  const engine::Ray ray = camera.ScreenPointToRay(s);
  // With a unit direction the dot product is the distance along the ray, which GetPoint takes.
  const float along = glm::dot(target - ray.origin, ray.direction);
  ExpectNear(ray.GetPoint(along), target, 2e-3f);
}

TEST(CameraMainTest, PrefersTheEnabledCameraTaggedMainCamera) {
  engine::Runtime rt;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = GameObject::Create("First").AddComponent<Camera>();
  // An untagged camera serves as the main one while no tagged camera is available.
  EXPECT_EQ(Camera::main(), &first);

  GameObject& tagged = GameObject::Create("Tagged");
  tagged.SetTag("MainCamera");
  Camera& main = tagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &main);
  EXPECT_EQ(Camera::allCameras().size(), 2u);

  // Disabling the component and deactivating its object each take the tagged camera out of the
  // choice; undoing either restores its precedence.
  main.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  main.SetEnabled(true);
  tagged.SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
  tagged.SetActive(true);
  EXPECT_EQ(Camera::main(), &main);

  engine::DestroyImmediate(tagged);
  EXPECT_EQ(Camera::main(), &first);
  EXPECT_EQ(rt.Module<engine::RenderWorld>().cameras().size(), 1u);
}

}  // namespace
