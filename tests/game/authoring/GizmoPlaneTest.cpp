/*
 * Tests the drag handle from its plane arithmetic up to whole mouse drags. The first test calls
 * the ray and plane intersection directly; the others use a fixture with a camera and a handle
 * cube, and collect what the handle reports through OnDrag. A pointer position is set first and
 * then a frame is ticked, with or without a button change, so that the handle sees both together.
 * The reported vectors are measured from the point of the press.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

#include "engine/content/PointerDispatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/authoring/GizmoPlane.h"
#include "tests/support/TempDir.h"

namespace {

using PlaneType = GizmoPlane::PlaneType;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(GizmoPlaneRay, HitsOnlyInFrontAndNotParallel) {
  // A point p lies on the plane when dot(normal, p) + distance is 0, hence -2 for y = 2.
  const GizmoPlane::Plane ground{{0, 1, 0}, 0.0f};   // y = 0
  const GizmoPlane::Plane raised{{0, 1, 0}, -2.0f};  // y = 2
  // In the slanted case the ray falls 5 and moves 5 along x, from 1 to 6. In the denormal case the
  // divisor is not zero, yet 5 divided by it overflows a float, so a plain test against zero would
  // not be enough.
  const struct {
    glm::vec3 origin, direction;
    GizmoPlane::Plane plane;
    bool hit;
    glm::vec3 at;
  } cases[] = {
      {{0, 5, 0}, {0, -1, 0}, ground, true, {0, 0, 0}},
      {{1, 5, 3}, glm::normalize(glm::vec3(1, -1, 0)), ground, true, {6, 0, 3}},
      {{0, 5, 0}, {0, -1, 0}, raised, true, {0, 2, 0}},
      {{0, 5, 0}, {0, 1, 0}, ground, false, {}},   // the plane is behind the origin
      {{0, 0, 0}, {0, -1, 0}, ground, false, {}},  // t = 0
      {{0, 5, 0}, {1, 0, 0}, ground, false, {}},   // parallel
      {{0, 5, 0},
       {1, std::numeric_limits<float>::denorm_min(), 0},
       ground,
       false,
       {}},                                                   // as good as parallel
      {{0, 5, 0}, {0, -1, 0}, {{0, 0, 0}, 0.0f}, false, {}},  // a degenerate plane meets nothing
  };
  for (const auto& c : cases) {
    // Starts far from every expected point, so a hit that forgets to write its result is noticed.
    glm::vec3 hit(-99.0f);
    EXPECT_EQ(GizmoPlane::IntersectRayPlane(c.origin, c.direction, c.plane, hit), c.hit);
    if (c.hit) ExpectNear(hit, c.at);
  }
}

/// A main camera 10 m behind the origin looking along +z, and a handle cube at the origin.
class HandleFixture : public ::testing::Test {
 protected:
  HandleFixture()
      : runtime_(engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(),
                                        .dataFolder = data_.path()}) {
    runtime_.Module<engine::PointerDispatch>();
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& handleObject = engine::GameObject::Create("Handle");
    handleObject.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    handle = &handleObject.AddComponent<GizmoPlane>();
    handle->OnDrag.Add([this](glm::vec3 d) { drags.push_back(d); });
    // The first frame lets the handle find the main camera, which therefore has to be created and
    // tagged before it.
    Frame();
  }

  void PointAt(const glm::vec3& world) {
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    engine::Input::Module().SetPointer({s.x, s.y});
  }
  void Frame() { runtime_.Tick(0.02f); }
  void Button(bool down) {
    engine::Input::Module().SetMouseButton(0, down);
    Frame();
  }

  testing_support::TempDir data_;
  engine::Runtime runtime_;
  engine::Camera* camera = nullptr;
  GizmoPlane* handle = nullptr;
  std::vector<glm::vec3> drags;
};

TEST_F(HandleFixture, DragPlaneFollowsTheHandlesAxes) {
  handle->transform().SetPosition({1, 2, 3});
  handle->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // forward -> +x
  // Turned 90 degrees about y, forward becomes +x and right becomes -z, while up stays. XY takes
  // forward as its normal, XZ up and YZ right; a value outside the enum falls back to up.
  const struct {
    PlaneType type;
    glm::vec3 normal;
  } cases[] = {{PlaneType::XY, {1, 0, 0}},
               {PlaneType::XZ, {0, 1, 0}},
               {PlaneType::YZ, {0, 0, -1}},
               {static_cast<PlaneType>(7), {0, 1, 0}}};
  for (const auto& c : cases) {
    handle->planeType = c.type;
    const GizmoPlane::Plane plane = handle->GetDragPlane();
    ExpectNear(plane.normal, c.normal);
    // At (1, 2, 3) the distances are -1 for XY, -2 for XZ and +3 for YZ.
    EXPECT_NEAR(plane.distance, -glm::dot(c.normal, glm::vec3(1, 2, 3)), 1e-4f);
  }
}

TEST_F(HandleFixture, XYDragReportsTotalDisplacementInItsPlane) {
  EXPECT_EQ(handle->mainCamera.get(), camera);
  PointAt({0.2f, 0.1f, 0});
  Button(true);
  ASSERT_TRUE(handle->isDragging);
  ExpectNear(handle->dragStartPos, {0.2f, 0.1f, 0});
  ASSERT_FALSE(drags.empty());
  ExpectNear(drags.back(), {0, 0, 0});  // the first step with the pointer unmoved
  // From the press at (0.2, 0.1) to (1.2, -0.4) is (1, -0.5). The pointer is now outside the cube,
  // which ends at 0.5, and the drag goes on regardless.
  PointAt({1.2f, -0.4f, 0});
  Frame();
  ExpectNear(drags.back(), {1.0f, -0.5f, 0});
  PointAt({3.2f, 0.1f, 0});
  Frame();
  // 3.2 - 0.2 = 3. Measured from the previous step it would have been 2, so a listener must add
  // the value to its starting position and not sum up the steps.
  ExpectNear(drags.back(), {3.0f, 0, 0});  // since the press, not since the last step
  for (const glm::vec3& d : drags) EXPECT_NEAR(d.z, 0.0f, 1e-5f);
  Button(false);
  EXPECT_FALSE(handle->isDragging);
  const std::size_t count = drags.size();
  // A frame after the release must not report again, even though the pointer still has a position.
  Frame();
  EXPECT_EQ(drags.size(), count);
}

TEST_F(HandleFixture, XZHandleDragsHorizontallyAndEdgeOnStepsRaiseNothing) {
  // The camera looks down at the handle from above and behind.
  camera->transform().SetPosition({0, 6, -8});
  camera->transform().LookAt({0, 0, 0});
  handle->planeType = PlaneType::XZ;
  PointAt({0, 0, 0});
  Button(true);
  ASSERT_TRUE(handle->isDragging);
  PointAt({2, 0, 1});
  Frame();
  ASSERT_FALSE(drags.empty());
  // The slanted view brings more rounding, hence the wider tolerance; the height is still expected
  // to be exactly 0.
  ExpectNear(drags.back(), {2, 0, 1}, 1e-3f);
  EXPECT_EQ(drags.back().y, 0.0f);
  // Turned edge-on to the camera's centre ray mid-drag: that step raises nothing.
  camera->transform().SetPosition({0, 0, -10});
  // The identity rotation looks along +z. From y = 0 the centre ray then runs inside the plane y =
  // 0 and has no single crossing point, so there is no displacement to report.
  camera->transform().SetRotation(glm::quat(1, 0, 0, 0));
  engine::Input::Module().SetPointer({camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f});
  const std::size_t count = drags.size();
  Frame();
  EXPECT_EQ(drags.size(), count);
}

TEST_F(HandleFixture, PressWhoseRayMissesStartsNoDrag) {
  handle->planeType = PlaneType::YZ;  // normal x: the centre ray runs inside the plane
  // The press does land on the cube. It is the drag plane x = 0 that the ray fails to cross, so no
  // start point exists and dragStartPos keeps its zero.
  engine::Input::Module().SetPointer({camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f});
  Button(true);
  EXPECT_FALSE(handle->isDragging);
  EXPECT_TRUE(drags.empty());
  EXPECT_EQ(handle->dragStartPos, glm::vec3(0.0f));
}

TEST_F(HandleFixture, WithoutListenersOrCameraNothingHappens) {
  handle->OnDrag.Clear();
  PointAt({0, 0, 0});
  Button(true);
  // A drag starts even when nobody listens; raising the event with an empty list must be harmless.
  EXPECT_TRUE(handle->isDragging);
  Button(false);
  // Once the reference is cleared the handle does not look for a camera again on a press, and
  // without one it cannot form a ray.
  handle->mainCamera.reset();
  Button(true);
  EXPECT_FALSE(handle->isDragging);
}

}  // namespace
