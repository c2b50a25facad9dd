/*
 * Drives three camera components through a real runtime: virtual axes, pointer or time scale are
 * set, some frames are ticked, and the resulting angles and transforms are compared with values
 * worked out by hand. CameraScene supplies the runtime and must exist before a test creates game
 * objects. The orbit tests then build their target and camera with Orbit(), while the in-car tests
 * add an InCarRig on top of the scene. Settings made between two Run() calls take effect from the
 * next tick, so the order of input, Run() and expectation is part of each test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/math/Quat.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/vehicle/OrbitCamera.h"
#include "game/vehicle/QB_FpsCameraController.h"
#include "game/vehicle/QB_OrbitalCameraController.h"
#include "game/vehicle/VehicleRegistration.h"
#include "tests/support/TempDir.h"

namespace {

using Norvane::QB_FpsCameraController;
using Norvane::QB_OrbitalCameraController;

// Frame counts in the tests stand for time at this step: Run(6) is 0.1 s and Run(120) is 2 s.
constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped. The dot product is the cosine of half the angle between the two, so 1e-5 lets through a
// difference of about half a degree.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

/// A fresh runtime with a car-like target and a camera object.
class CameraScene {
 public:
  CameraScene()
      : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeOptions{
            .contentRoot = testing_support::ContentDir(), .dataFolder = data_.path()})) {}

  engine::Runtime& runtime() { return *runtime_; }
  engine::InputModule& input() { return engine::Input::Module(); }
  void Run(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) runtime_->Tick(dt);
  }

  /// A target at `position` facing `heading` (yaw) and an orbit camera that starts at `cameraRotation`.
  QB_OrbitalCameraController& Orbit(const glm::vec3& position, float heading, const glm::quat& cameraRotation,
                                    bool follow) {
    // Replaces any earlier target, so target() refers to the car of the latest call.
    target_ = &engine::GameObject::Create("Car").transform();
    target_->SetPositionAndRotation(position, engine::Quat::Euler(0, heading, 0));
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    // The start rotation has to be set before the first tick, because the controller takes its
    // first yaw and pitch from it.
    camera.transform().SetRotation(cameraRotation);
    auto& orbit = camera.AddComponent<QB_OrbitalCameraController>();
    orbit.target = target_;
    orbit.followTargetYRotation = follow;
    return orbit;
  }
  // Dereferences a pointer that is null until Orbit() has run, so call Orbit() first.
  engine::Transform& target() { return *target_; }

 private:
  // Declared before runtime_ because the runtime's options use its path. Members are destroyed in
  // reverse order, so the runtime is also gone before the directory object is.
  testing_support::TempDir data_;
  std::unique_ptr<engine::Runtime> runtime_;
  engine::Transform* target_ = nullptr;
};

// ---- orbit controller ---------------------------------------------------------------------------

TEST(QB_OrbitalCameraController, StartsFromItsOwnAnglesAndOrbitsAtTheDistance) {
  CameraScene scene;
  auto& orbit = scene.Orbit({1, 2, 3}, 0.0f, engine::Quat::Euler(20, 30, 0), false);
  // The sign is dropped: -4 is stored as 4, and the camera then sits 4 units behind the target
  // along its own z axis.
  orbit.SetDistance(-4.0f);
  EXPECT_EQ(orbit.distance, 4.0f);
  scene.Run(1);

  EXPECT_NEAR(orbit.wantedYaw(), 30.0f, 1e-3f);
  EXPECT_NEAR(orbit.wantedPitch(), 20.0f, 1e-3f);
  const glm::quat r = engine::Quat::Euler(20, 30, 0);
  ExpectNear(orbit.transform().position(), glm::vec3(1, 2, 3) + r * glm::vec3(0, 0, -4));
  ExpectSameRotation(orbit.transform().rotation(), r);

  // The camera keeps its place relative to the target when the target moves.
  scene.target().SetPosition({11, 2, 3});
  // One frame is enough, so the position follows the target without lag; only the angles are
  // smoothed.
  scene.Run(1);
  ExpectNear(orbit.transform().position(), glm::vec3(11, 2, 3) + r * glm::vec3(0, 0, -4));
}

// The same tilt can be read as -10 or as 350 degrees. Taken as 350 it would be clamped to the
// upper limit of 60, so the start pitch has to be brought into the signed range first.
TEST(QB_OrbitalCameraController, CameraTiltedUpAtStartReadsAsNegativePitch) {
  CameraScene scene;
  auto& orbit = scene.Orbit({0, 0, 0}, 0.0f, engine::Quat::Euler(-10, 0, 0), false);
  scene.Run(1);
  EXPECT_NEAR(orbit.wantedPitch(), -10.0f, 1e-3f);
  // A small upward turn moves on from -10 instead of jumping to a limit.
  orbit.ySpeed = 60.0f;
  // A positive CameraY lowers the pitch: 60 degrees a second for 1/60 s is 1 degree, from -10 to
  // -11.
  scene.input().SetVirtualAxis("CameraY", 1.0f);
  scene.Run(1);
  EXPECT_NEAR(orbit.wantedPitch(), -11.0f, 1e-3f);
}

TEST(QB_OrbitalCameraController, PitchStaysWithinLimitsYawIsUnbounded) {
  struct Case {
    float axisY;
    float expectedPitch;
  };
  // The pitch runs against the axis, so -1 ends at the upper limit and 1 at the lower. Two seconds
  // at 400 degrees a second ask for 800 degrees, far past either limit, and a new scene per case
  // keeps the first result out of the second.
  for (const Case c : {Case{-1.0f, 60.0f}, Case{1.0f, -60.0f}}) {
    CameraScene scene;
    auto& orbit = scene.Orbit({0, 0, 0}, 0.0f, engine::Quat::identity, false);
    orbit.xSpeed = 400.0f;
    orbit.ySpeed = 400.0f;
    scene.input().SetVirtualAxis("CameraX", 1.0f);
    scene.input().SetVirtualAxis("CameraY", c.axisY);
    scene.Run(120);
    EXPECT_FLOAT_EQ(orbit.wantedPitch(), c.expectedPitch);
    EXPECT_NEAR(orbit.wantedYaw(), 800.0f, 0.05f);  // two seconds at 400 degrees a second, not wrapped
  }
}

TEST(QB_OrbitalCameraController, AxisOfExactlyTheDeadZoneIsNoInput) {
  CameraScene scene;
  // Following is off here, so any change of yaw can only come from the axis.
  auto& orbit = scene.Orbit({0, 0, 0}, 0.0f, engine::Quat::identity, false);
  orbit.xSpeed = 100.0f;
  // The comparison with the dead zone is strict: 0.01 itself still counts as no input, and 0.0101
  // is the first value here that turns the camera.
  scene.input().SetVirtualAxis("CameraX", 0.01f);
  scene.Run(10);
  EXPECT_FALSE(orbit.userRotating());
  EXPECT_FLOAT_EQ(orbit.wantedYaw(), 0.0f);
  scene.input().SetVirtualAxis("CameraX", 0.0101f);
  scene.Run(1);
  EXPECT_TRUE(orbit.userRotating());
  EXPECT_GT(orbit.wantedYaw(), 0.0f);
}

TEST(QB_OrbitalCameraController, SwingsBehindTheTargetOnlyAfterTheTimeoutAndWhileFollowing) {
  for (const bool follow : {true, false}) {
    CameraScene scene;
    auto& orbit = scene.Orbit({0, 0, 0}, 40.0f, engine::Quat::identity, follow);
    orbit.yRotationOffset = 0.0f;
    // At 60 degrees a second each frame adds 1 degree, so the six frames below leave the yaw near
    // 6, well short of the target's heading of 40.
    orbit.xSpeed = 60.0f;
    scene.input().SetVirtualAxis("CameraX", 1.0f);
    scene.Run(6);  // 0.1 s of turning
    const float turned = orbit.wantedYaw();
    scene.input().SetVirtualAxis("CameraX", 0.0f);
    scene.Run(29);  // 29 frames of 1/60 s: still within 0.5 s of the last input
    EXPECT_TRUE(orbit.userRotating());
    EXPECT_FLOAT_EQ(orbit.wantedYaw(), turned);
    // Brings the pause to 32 frames, about 0.53 s. Going from 29 to 32 steps over the 0.5 s mark
    // itself, where rounding of the summed frame times could decide the result.
    scene.Run(3);
    EXPECT_FALSE(orbit.userRotating());
    if (follow) {
      EXPECT_GT(orbit.wantedYaw(), turned);
      // Each frame closes only a fraction of the remaining angle, so the approach slows down as it
      // nears 40; ten seconds leave a remainder far below the tolerance.
      scene.Run(600);
      EXPECT_NEAR(orbit.wantedYaw(), 40.0f, 0.01f);
      EXPECT_NEAR(orbit.currentYaw(), 40.0f, 0.01f);
    } else {
      scene.Run(60);
      EXPECT_FLOAT_EQ(orbit.wantedYaw(), turned);
    }
  }
}

TEST(QB_OrbitalCameraController, FollowTakesTheShorterWayThroughThreeSixty) {
  CameraScene scene;
  // Heading 0 + offset 10 = 10 degrees wanted; the camera starts at 350.
  auto& orbit = scene.Orbit({0, 0, 0}, 0.0f, engine::Quat::Euler(0, 350, 0), true);
  orbit.yRotationOffset = 10.0f;
  // The difference from 350 to 10 is taken as +20, not -340, so one step gives 350 + 0.2 x 20 =
  // 354. No input has been given yet, so the swing starts without waiting for the timeout.
  scene.Run(1, 0.1f);  // blend factor 0.1 x 2 = 0.2 of the 20-degree turn
  EXPECT_NEAR(orbit.wantedYaw(), 354.0f, 1e-3f);
  scene.Run(200, 0.1f);
  // The yaw settles at 370 rather than 10, as it is never wrapped; wrapping it would make the
  // smoothed angle turn back through a full circle.
  EXPECT_NEAR(orbit.wantedYaw(), 370.0f, 1e-3f);
}

TEST(QB_OrbitalCameraController, SlowMotionDoesNotSlowTheCamera) {
  float yaw[2] = {0, 0};
  float shown[2] = {0, 0};
  // Both passes get the same input and frames and differ only in time scale. Half a second at 100
  // degrees a second must give 50 degrees in each.
  const float scales[2] = {1.0f, 0.1f};
  for (int i = 0; i < 2; ++i) {
    CameraScene scene;
    auto& orbit = scene.Orbit({0, 0, 0}, 0.0f, engine::Quat::identity, false);
    orbit.xSpeed = 100.0f;
    engine::Time::SetTimeScale(scales[i]);
    scene.input().SetVirtualAxis("CameraX", 1.0f);
    scene.Run(30);
    yaw[i] = orbit.wantedYaw();
    // The shown angle is compared as well as the wanted one, because its smoothing also depends on
    // frame time and could slow down by itself.
    shown[i] = orbit.currentYaw();
  }
  EXPECT_NEAR(yaw[0], 50.0f, 1e-3f);
  EXPECT_FLOAT_EQ(yaw[1], yaw[0]);
  EXPECT_FLOAT_EQ(shown[1], shown[0]);
}

TEST(QB_OrbitalCameraController, DoesNothingWithoutATarget) {
  CameraScene scene;
  auto& orbit = scene.Orbit({0, 0, 0}, 0.0f, engine::Quat::identity, true);
  // Only the controller's link is cleared; the car object still exists.
  orbit.target.reset();
  orbit.transform().SetPosition({5, 6, 7});
  scene.input().SetVirtualAxis("CameraX", 1.0f);
  scene.Run(5);
  ExpectNear(orbit.transform().position(), {5, 6, 7});
  // Input without a target is dropped, not saved up, so the camera would not jump once a target is
  // set.
  EXPECT_FLOAT_EQ(orbit.wantedYaw(), 0.0f);
}

// ---- in-car camera --------------------------------------------------------------------------------

/// A body of four nodes (no links) whose node set "Cam" starts with node 2, and a camera object
/// carrying an in-car controller for it.
struct InCarRig {
  // These pointers own nothing, so the scene passed to the constructor has to outlive the rig.
  engine::Runtime* runtime = nullptr;
  Norvane::QB_SoftBody* body = nullptr;
  QB_FpsCameraController* camera = nullptr;

  explicit InCarRig(CameraScene& scene, const std::string& nodeSet = "Cam") {
    // The manager is created first so that it is already there when the soft body becomes active.
    engine::GameObject::Create("Managers").AddComponent<Norvane::QB_SoftBodyManager>();
    auto truss = OvTruss::CreateAsset();
    truss->SetNodeCount(4);
    truss->nodePosition = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
    truss->nodeMass = {1, 1, 1, 1};
    // Node 2 is listed before node 0 on purpose: taking the lowest index, or node 0 by default,
    // would then give a different parent from taking the first entry.
    truss->nodesSet.push_back({"Cam", {2, 0}});
    // A set that is found but holds no nodes, as opposed to a name that is not found.
    truss->nodesSet.push_back({"Empty", {}});
    engine::GameObject& car = engine::GameObject::Create("Car");
    // The car stays inactive until the truss is assigned; otherwise the body would become active
    // with no truss to build its nodes from.
    car.SetActive(false);
    body = &car.AddComponent<Norvane::QB_SoftBody>();
    body->truss = truss;
    car.SetActive(true);

    engine::GameObject& cameraObject = engine::GameObject::Create("InCar");
    // The pose lies on none of the nodes and is turned by 15 degrees, so snapping to the node
    // would show up as a changed pose.
    cameraObject.transform().SetPositionAndRotation({0.5f, 1.2f, 0.3f}, engine::Quat::Euler(0, 15, 0));
    camera = &cameraObject.AddComponent<QB_FpsCameraController>();
    camera->softBody = body;
    camera->parentNodeSet = nodeSet;
    runtime = &scene.runtime();
  }
};

TEST(QB_FpsCameraController, InitHangsTheCameraOnTheFirstNodeOfTheSetKeepingItsPose) {
  CameraScene scene;
  InCarRig rig(scene);
  engine::Transform& camera = rig.camera->transform();
  const glm::vec3 position = camera.position();
  const glm::quat rotation = camera.rotation();
  rig.camera->Init();

  ASSERT_NE(rig.camera->carrier(), nullptr);
  engine::Transform& carrier = rig.camera->carrier()->transform();
  EXPECT_EQ(rig.camera->carrier()->name(), "Parent");
  EXPECT_EQ(carrier.parent(), rig.body->nodeBinds[2].get());
  EXPECT_EQ(camera.parent(), &carrier);
  // The carrier takes over the camera's whole offset from the node, including the 15 degrees. The
  // camera's own local rotation starts at identity and is free to hold nothing but the look
  // angles.
  ExpectNear(camera.localPosition(), glm::vec3(0));
  ExpectSameRotation(camera.localRotation(), engine::Quat::identity);
  ExpectNear(camera.position(), position);
  ExpectSameRotation(camera.rotation(), rotation);

  // It rides on the node: moving and turning the node carries the camera along.
  engine::Transform& node = *rig.body->nodeBinds[2];
  // The offset is taken in the node's own space before the move. The node is then turned as well
  // as shifted, so a camera that copied only the translation would miss the expected point.
  const glm::vec3 offset = node.InverseTransformPoint(position);
  node.SetPositionAndRotation(node.position() + glm::vec3(0, 0, 5),
                              engine::Quat::Euler(0, 90, 0) * node.rotation());
  ExpectNear(camera.position(), node.TransformPoint(offset));

  // A second Init changes nothing.
  rig.camera->Init();
  // The carrier is still the same object, so a repeated Init() does not stack a second one between
  // node and camera.
  EXPECT_EQ(&rig.camera->carrier()->transform(), &carrier);
}

TEST(QB_FpsCameraController, LooksAroundRelativeToTheCarrierAtFullSpeedInSlowMotion) {
  CameraScene scene;
  InCarRig rig(scene);
  rig.camera->Init();
  // With scaled time the yaw below would come out as 0.25 degrees instead of 2.5.
  engine::Time::SetTimeScale(0.1f);
  scene.input().SetVirtualAxis("CameraX", 0.5f);
  scene.input().SetVirtualAxis("CameraY", -0.2f);
  scene.Run(1);
  // Unscaled frame time: 1/60 x 0.5 x 2 x 150 = 2.5 degrees of yaw, 1/60 x 2 x 0.2 x 150 = 1 of pitch.
  EXPECT_NEAR(rig.camera->yaw(), 2.5f, 1e-4f);
  EXPECT_NEAR(rig.camera->pitch(), 1.0f, 1e-4f);
  ExpectSameRotation(rig.camera->transform().localRotation(), engine::Quat::Euler(1.0f, 2.5f, 0.0f));

  // Pitch is held within the limits; yaw runs on.
  scene.input().SetVirtualAxis("CameraY", 1.0f);
  // Full axis moves the pitch 5 degrees a frame, 600 in all, so it is stopped at -60. CameraX is
  // still 0.5 and adds 2.5 degrees a frame, which takes the yaw to 302.5 without wrapping at 180.
  scene.Run(120);
  EXPECT_FLOAT_EQ(rig.camera->pitch(), -60.0f);
  EXPECT_NEAR(rig.camera->yaw(), 2.5f + 120 * 2.5f, 1e-2f);
}

TEST(QB_FpsCameraController, MissingOrEmptyNodeSetLeavesTheCameraUnattached) {
  for (const char* set : {"NoSuchSet", "Empty"}) {
    CameraScene scene;
    InCarRig rig(scene, set);
    // Capture begins after the rig is built, so the single error counted below comes from Init()
    // and must name the set.
    engine::LogCapture log;
    const glm::vec3 position = rig.camera->transform().position();
    rig.camera->Init();
    EXPECT_EQ(rig.camera->carrier(), nullptr);
    EXPECT_EQ(rig.camera->transform().parent(), nullptr);
    ExpectNear(rig.camera->transform().position(), position);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, set), 1u) << set;
  }
}

// ---- wheel module's orbit camera --------------------------------------------------------------------

TEST(OrbitCamera, MouseTurnsItAroundTheTargetAboveItsHeight) {
  CameraScene scene;
  engine::Transform& target = engine::GameObject::Create("Target").transform();
  target.SetPosition({0, 1, 0});
  engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
  auto& camera = cameraObject.AddComponent<Tarquel::Common::OrbitCamera>();
  camera.SetTarget(&target);
  camera.SetDamping(1000.0f);  // the shown angles land at once

  scene.Run(1);
  // These are the component's default angles, used with its default distance of 8. The height of 1
  // is added in world space after the rotation, so the camera circles a point above the target.
  const glm::quat r = engine::Quat::Euler(22.5f, 45.0f, 0.0f);
  ExpectNear(cameraObject.transform().position(),
             glm::vec3(0, 1, 0) + r * glm::vec3(0, 0, -8) + glm::vec3(0, 1, 0));

  // Mouse axes only count while button 0 is held; the horizontal angle wraps into 0..360.
  scene.input().SetPointer({100, 100});
  // This tick records a pointer position to measure from; the next one then sees a move of exactly
  // 1000 pixels.
  scene.Run(1);
  scene.input().SetPointer({100 + 1000, 100 + 1000});  // Mouse X, Y = +100 each at 0.1 per pixel
  scene.Run(1);
  EXPECT_FLOAT_EQ(camera.horizontalAngle(), 45.0f);
  scene.input().SetMouseButton(0, true);
  scene.input().SetPointer({1100 + 1000, 1100 + 1000});
  scene.Run(1);
  // An axis value of 100 turns the camera 200 degrees, so 45 becomes 245.
  EXPECT_NEAR(camera.horizontalAngle(), 245.0f, 1e-3f);
  EXPECT_FLOAT_EQ(camera.verticalAngle(), -10.0f);  // 22.5 - 200 held at the lower limit
  scene.input().SetPointer({2100 + 1000, 2100 - 250});
  scene.Run(1);
  EXPECT_NEAR(camera.horizontalAngle(), 85.0f, 1e-3f);  // 245 + 200 wrapped
  // The pointer moved 250 pixels down, an axis value of -25, which adds 50 degrees. The sum starts
  // from the held -10, not from the unclamped -177.5, so it ends at 40.
  EXPECT_FLOAT_EQ(camera.verticalAngle(), 40.0f);

  // Scroll moves it nearer, within the distance limits.
  scene.input().AddScroll({0, 100});
  // The scroll is much larger than the whole range, so the distance stops at its minimum of 2; the
  // high damping value brings the shown distance there in the same frame.
  scene.Run(1);
  EXPECT_FLOAT_EQ(camera.distance(), 2.0f);
  EXPECT_FLOAT_EQ(camera.currentDistance(), 2.0f);
}

TEST(OrbitCamera, DocumentsSetItsPrivateFieldsWithinTheEditorLimits) {
  CameraScene scene;
  engine::ComponentRegistry registry;
  RegisterVehicleComponents(registry);
  auto& camera = engine::GameObject::Create("Camera").AddComponent<Tarquel::Common::OrbitCamera>();
  // SetField reports success for a value outside the limits too: the value is clamped, not
  // refused. 120 becomes the angle limit and -3 becomes 0, while 5 lies within the range and is
  // stored unchanged.
  EXPECT_TRUE(registry.SetField(camera, "_verticalAngle", 120.0));
  EXPECT_TRUE(registry.SetField(camera, "_minDistance", -3.0));
  EXPECT_TRUE(registry.SetField(camera, "_distance", 5.0));
  EXPECT_FLOAT_EQ(camera.verticalAngle(), Tarquel::Common::OrbitCamera::kVerticalAngleLimit);
  EXPECT_EQ(registry.GetField(camera, "_minDistance"), nlohmann::json(0.0f));
  EXPECT_FLOAT_EQ(camera.distance(), 5.0f);
}

}  // namespace
