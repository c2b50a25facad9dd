/*
 * Tests how the grabber picks a soft-body node under the pointer, pulls it along frame by frame
 * and lets it go. GrabScene builds the scene in code; a test spawns bodies, sets the pointer and
 * the mouse button, and then runs a frame, in which the grabber sees the input. A press that hits
 * something also parks the camera away from its rig and stops its orbit controller, and the
 * release must undo both. The nodes are held in one array shared by all bodies, so the held index
 * is global and can become invalid while the button is down.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/QB_SoftBodyGrabber.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/vehicle/QB_OrbitalCameraController.h"
#include "game/vehicle/Torvix.h"
#include "tests/support/TempDir.h"

namespace {

using Norvane::QB_SoftBody;
using Norvane::QB_SoftBodyGrabber;

// With the grab strength of 5, a frame of this length closes 5 x 0.02 = 10 % of the gap to the
// pointer.
constexpr float kFrame = 0.02f;
constexpr int kWallLayer = 8;

// Used for values that went through projections or transforms and carry rounding. Values that must
// not have been touched are compared exactly instead.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

/// The map root as the game-scene manager offers it.
class MapRoot : public engine::Component, public Tarquel::Kelm::MapOriginSource {
 public:
  // Hands out its own transform, so moving the Map object also moves whatever has been parked
  // under it.
  engine::Transform* MapOriginTransform() const override { return &transform(); }
};

/// Four nodes of mass 1 on a unit square in the z = 0 plane, no links or faces.
std::shared_ptr<OvTruss> SquareTruss() {
  // The order of the positions gives the node numbers the tests use: node 0 is at the body's
  // origin, node 1 at (1, 0, 0) and node 3 at the far corner (1, 1, 0).
  auto truss = OvTruss::CreateAsset();
  truss->SetNodeCount(4);
  truss->nodePosition = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  truss->nodeMass = {1, 1, 1, 1};
  return truss;
}

/// The driving scene as far as the grabber sees it: a soft-body manager, a main camera on a rig
/// (with its orbit controller, here without a target so it stands still) 5 m in front of the z = 0
/// plane looking along +z, a map origin, the skeleton view's renderer (shown), a line renderer
/// (hidden) and the grabber wired to them. Nothing steps the bodies, so nodes move only by the grab.
class GrabScene {
 public:
  GrabScene()
      : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeOptions{
            .contentRoot = testing_support::ContentDir(), .dataFolder = data_.path()})) {
    manager = &engine::GameObject::Create("SoftBodyManagers").AddComponent<Norvane::QB_SoftBodyManager>();
    manager->collisionLayers = engine::LayerMask::Everything().Without(3);

    rig = &engine::GameObject::Create("CameraRig").transform();
    // The rig at z = -4 and the camera's local -1 add up to z = -5. The local offset is not zero,
    // so a camera put back on the rig without its old pose would be noticed.
    rig->SetPosition({0, 0, -4});
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    // The grabber is not handed a camera below, nor the map origin: it has to find both in the
    // scene, the camera as the main one.
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetParent(rig, false);
    cameraObject.transform().SetLocalPosition({0, 0, -1});
    camera = &cameraObject.AddComponent<engine::Camera>();
    orbit = &cameraObject.AddComponent<Norvane::QB_OrbitalCameraController>();

    mapOrigin = &engine::GameObject::Create("Map").AddComponent<MapRoot>().transform();
    skeleton = &engine::GameObject::Create("Skeleton").AddComponent<engine::MeshRenderer>();
    line = &engine::GameObject::Create("GrabLine").AddComponent<engine::LineRenderer>();
    // Hidden at the start, so that a shown line can only come from a grab.
    line->SetEnabled(false);

    grabber = &engine::GameObject::Create("Grabber").AddComponent<QB_SoftBodyGrabber>();
    // The grabber is wired after it was added to an active object, so these fields must be set
    // before the first Frame.
    grabber->softBodyManager = manager;
    grabber->skeletonRenderer = skeleton;
    grabber->lineRenderer = line;
  }

  // The body stays inactive until its truss is set, because its nodes enter the manager's array on
  // activation. They are appended: with four nodes per body, the second one starts at global index
  // 4. Spawning a further body rebuilds the array, so a grab in progress is dropped.
  QB_SoftBody& Spawn(const glm::vec3& position) {
    engine::GameObject& object = engine::GameObject::Create("Car");
    object.SetActive(false);
    object.transform().SetPosition(position);
    auto& body = object.AddComponent<QB_SoftBody>();
    body.truss = SquareTruss();
    object.SetActive(true);
    return body;
  }

  /// A wall on its own layer whose front face is the z = 0 plane; the grabber's ray sees only it.
  void AddWall() {
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.SetLayer(kWallLayer);
    // The box is 1 thick and centred at z = 0.5, which puts its front at 0.5 - 0.5 = 0.
    wall.transform().SetPosition({0, 0, 0.5f});
    wall.AddComponent<engine::BoxCollider>().SetSize({20, 20, 1});
    // Node spheres are left out of the ray's mask, so the hit point lies on the wall and the node
    // has to be found by its distance from that point.
    grabber->layer = engine::LayerMask::Of({kWallLayer});
  }

  engine::InputModule& input() { return engine::Input::Module(); }
  glm::vec3 ScreenPoint(const glm::vec3& world) const { return camera->WorldToScreenPoint(world); }
  // Uses the camera's pose at the time of the call and drops the depth. The pointer does not
  // follow the node afterwards.
  void PointAt(const glm::vec3& world) {
    const glm::vec3 s = ScreenPoint(world);
    input().SetPointer({s.x, s.y});
  }
  void Frame(float dt = kFrame) { runtime_->Tick(dt); }
  // Runs the frame in which the button goes down, so the grab has been decided on return. The
  // pointer must be in place beforehand.
  void Press() {
    input().SetMouseButton(0, true);
    Frame();
  }
  // The frame is part of the release: until it has run, the camera is still parked.
  void Release() {
    input().SetMouseButton(0, false);
    Frame();
  }
  bool CameraOnRig() const { return camera->transform().parent() == rig; }

  // The folder is declared first because the runtime is constructed with its path, and because it
  // must outlive the runtime when both are destroyed in reverse order. The raw pointers below
  // belong to the scene.
  testing_support::TempDir data_;
  std::unique_ptr<engine::Runtime> runtime_;
  Norvane::QB_SoftBodyManager* manager = nullptr;
  engine::Transform* rig = nullptr;
  engine::Camera* camera = nullptr;
  Norvane::QB_OrbitalCameraController* orbit = nullptr;
  engine::Transform* mapOrigin = nullptr;
  engine::MeshRenderer* skeleton = nullptr;
  engine::LineRenderer* line = nullptr;
  QB_SoftBodyGrabber* grabber = nullptr;
};

TEST(QB_SoftBodyGrabber, PressOnANodeSphereHoldsItAndParksTheCamera) {
  GrabScene scene;
  // This body takes the global indices 0 to 3, so the one grabbed below has a body index (3) that
  // differs from its global index (7).
  scene.Spawn({-3, 0, 0});
  QB_SoftBody& second = scene.Spawn({0, 0, 0});
  ASSERT_EQ(second.startNodeIndex, 4);
  const glm::vec3 cameraPosition = scene.camera->transform().position();

  scene.PointAt(second.Nodes[3].position);
  scene.Press();

  EXPECT_EQ(scene.grabber->heldNodeIndex(), second.startNodeIndex + 3);  // global index
  // The depth is the hit distance: from the ray's start on the near plane to the front of the node's
  // trigger sphere (radius 0.1).
  const glm::vec3 node = second.Nodes[3].position;
  // The ray to node (1, 1, 0) is slanted, so its start on the near plane is further from the
  // camera than the near distance itself. From z = -5 the length is sqrt(1 + 1 + 25) = 5.196 over
  // a depth of 5, so the near distance grows by the factor 1.039.
  const float toNode = glm::length(node - cameraPosition);
  const float nearPlane = scene.camera->nearClipPlane() * toNode / (node.z - cameraPosition.z);
  EXPECT_NEAR(scene.grabber->pullDepth(), toNode - 0.1f - nearPlane, 1e-3f);
  EXPECT_EQ(scene.grabber->parkedCamera(), scene.camera);
  EXPECT_EQ(scene.camera->transform().parent(), scene.mapOrigin);
  // Changing the parent must keep the world position, or the view would jump at the moment of the
  // grab.
  ExpectNear(scene.camera->transform().position(), cameraPosition);
  EXPECT_FALSE(scene.orbit->enabled());
  EXPECT_TRUE(scene.line->enabled());

  scene.Release();
  EXPECT_EQ(scene.grabber->heldNodeIndex(), -1);
  EXPECT_EQ(scene.grabber->parkedCamera(), nullptr);
  EXPECT_TRUE(scene.CameraOnRig());
  // The local pose is what has to come back, since the rig may have moved in the meantime.
  ExpectNear(scene.camera->transform().localPosition(), {0, 0, -1});
  EXPECT_TRUE(scene.orbit->enabled());
  EXPECT_FALSE(scene.line->enabled());
}

TEST(QB_SoftBodyGrabber, NearestNodeWithinTheRadiusStrictlyLowerIndexOnTies) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> offsets;  // node positions relative to the hit point, nodes 0..3
    int expected;
  };
  // About 7 units from the hit point, far outside the radius of 0.25.
  const glm::vec3 far(5, 5, 0);
  // In the first case the distances are 0.15, 0.05 and 0.1, so node 2 wins. The tie uses 0.125 and
  // the limit 0.25 because binary floats hold both exactly; with rounded values neither equality
  // would be certain. The comparison is strict both ways: an equal distance does not replace an
  // earlier node, and a node at the radius itself does not count.
  const std::vector<Case> cases = {
      {"nearest wins", {far, {0.15f, 0, 0}, {0, 0.05f, 0}, {0, 0.1f, 0}}, 2},
      {"tie goes to the lower index", {far, {0.125f, 0, 0}, {-0.125f, 0, 0}, far}, 1},
      {"exactly at the radius is outside", {far, {0.25f, 0, 0}, {0, -0.25f, 0}, far}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GrabScene scene;
    scene.AddWall();
    scene.grabber->grabRadius = 0.25f;
    scene.Spawn({0, 0, 0});
    scene.input().SetPointer({640, 360});  // the screen's centre: straight ahead onto the wall at the origin
    engine::RaycastHit hit;
    // The test casts the ray the grabber is going to cast, to learn the hit point around which the
    // nodes are placed.
    ASSERT_TRUE(engine::Physics::Raycast(scene.camera->ScreenPointToRay({640, 360, 0}), hit, 10.0f,
                                         engine::LayerMask::Of({kWallLayer})));
    // Exact zeros are required, because a small error here would upset the tie and the radius
    // case.
    ASSERT_EQ(hit.point.x, 0.0f);
    ASSERT_EQ(hit.point.y, 0.0f);
    // Written into the shared array, past the body. The positions stay put because nothing steps
    // the bodies.
    for (int i = 0; i < 4; ++i) scene.manager->nodes[i].position = hit.point + c.offsets[i];

    scene.Press();
    EXPECT_EQ(scene.grabber->heldNodeIndex(), c.expected);
    // A hit parks the camera even when no node lay within the radius.
    EXPECT_EQ(scene.grabber->parkedCamera(), scene.camera);
    EXPECT_TRUE(scene.line->enabled());
    scene.Release();
    EXPECT_TRUE(scene.CameraOnRig());
  }
}

TEST(QB_SoftBodyGrabber, PullsTheNodeTowardsThePointerByScaledFrameTime) {
  for (const float timeScale : {1.0f, 0.5f}) {
    SCOPED_TRACE(timeScale);
    GrabScene scene;
    QB_SoftBody& body = scene.Spawn({0, 0, 0});
    scene.PointAt(body.Nodes[0].position);
    scene.Press();
    ASSERT_EQ(scene.grabber->heldNodeIndex(), 0);
    // Set after the press, so that the grab itself happens at full speed in both runs and just the
    // pulling frame is scaled.
    engine::Time::SetTimeScale(timeScale);

    scene.input().SetPointer({700, 400});
    // Copied after the press and before the frame, so the comparison covers the movement of a
    // single frame.
    const Norvane::SoftBodyNode before = scene.manager->nodes[0];
    scene.Frame(0.02f);
    // The depth was fixed when the node was grabbed, and the parked camera stands still, so the
    // target can be computed after the frame as well.
    const glm::vec3 target = scene.camera->ScreenToWorldPoint({700, 400, scene.grabber->pullDepth()});
    // grabStrength 5 x 0.02 s = 10 % of the gap at full speed, 5 % at half speed.
    ExpectNear(scene.manager->nodes[0].position,
               before.position + (target - before.position) * 0.1f * timeScale);
    // The pull changes the position alone; the previous position and the mass stay as they were.
    EXPECT_EQ(scene.manager->nodes[0].prevPosition, before.prevPosition);
    EXPECT_EQ(scene.manager->nodes[0].mass, before.mass);
    // The line starts where the node was before this frame's pull, not where the pull left it.
    ExpectNear(scene.line->GetPosition(0), before.position);
    ExpectNear(scene.line->GetPosition(1), target);
  }
}

TEST(QB_SoftBodyGrabber, FrameLongerThanAFifthOfASecondOvershoots) {
  GrabScene scene;
  QB_SoftBody& body = scene.Spawn({0, 0, 0});
  scene.PointAt(body.Nodes[0].position);
  scene.Press();
  // Raises the engine's cap on the frame time, which could otherwise shorten the 0.3 s frame
  // below.
  engine::Time::SetMaximumDeltaTime(1.0f);
  scene.input().SetPointer({700, 360});
  const glm::vec3 before = scene.manager->nodes[0].position;
  scene.Frame(0.3f);
  const glm::vec3 target = scene.camera->ScreenToWorldPoint({700, 360, scene.grabber->pullDepth()});
  // The share of the gap is not limited to 1: 5 x 0.3 = 1.5 carries the node half the gap beyond
  // the pointer. The limit is reached at 1 / 5 = 0.2 s.
  ExpectNear(scene.manager->nodes[0].position, before + (target - before) * 1.5f);
}

TEST(QB_SoftBodyGrabber, GrabsOnlyWhileTheSkeletonIsShownButKeepsAGrabWhenItIsHidden) {
  GrabScene scene;
  QB_SoftBody& body = scene.Spawn({0, 0, 0});
  scene.PointAt(body.Nodes[0].position);
  scene.skeleton->SetEnabled(false);
  scene.Press();
  EXPECT_EQ(scene.grabber->heldNodeIndex(), -1);
  EXPECT_TRUE(scene.CameraOnRig());
  EXPECT_TRUE(scene.orbit->enabled());
  // The button has to come up first, since a grab begins when it goes down and not while it is
  // held.
  scene.Release();

  scene.skeleton->SetEnabled(true);
  scene.Press();
  ASSERT_EQ(scene.grabber->heldNodeIndex(), 0);
  // The skeleton's visibility is a condition for starting a grab, not for continuing one.
  scene.skeleton->SetEnabled(false);
  scene.input().SetPointer({700, 400});
  const glm::vec3 before = scene.manager->nodes[0].position;
  scene.Frame();
  EXPECT_EQ(scene.grabber->heldNodeIndex(), 0);
  // The pointer has moved, so a node that is still held must follow it.
  EXPECT_NE(scene.manager->nodes[0].position, before);
  scene.Release();
  EXPECT_TRUE(scene.CameraOnRig());
}

TEST(QB_SoftBodyGrabber, ClickWithinOneFrameEndsReleasedAndTheCameraIsParkedOnlyOnce) {
  GrabScene scene;
  QB_SoftBody& body = scene.Spawn({0, 0, 0});
  scene.PointAt(body.Nodes[0].position);

  // Down and up between two frames: pressed and released in one frame.
  scene.input().SetMouseButton(0, true);
  scene.input().SetMouseButton(0, false);
  scene.Frame();
  EXPECT_EQ(scene.grabber->heldNodeIndex(), -1);
  EXPECT_EQ(scene.grabber->parkedCamera(), nullptr);
  EXPECT_TRUE(scene.CameraOnRig());
  EXPECT_TRUE(scene.orbit->enabled());
  EXPECT_FALSE(scene.line->enabled());

  // Held, then up and down again between two frames: the old hold ends and a new one starts, from
  // the rig the camera came from (not from the map origin it was parked under).
  scene.Press();
  ASSERT_EQ(scene.grabber->parkedCamera(), scene.camera);
  scene.PointAt(body.Nodes[1].position);
  scene.input().SetMouseButton(0, false);
  // The same two events as in the first half, but in the opposite order: the frame ends with the
  // button down, so it must end with a hold.
  scene.input().SetMouseButton(0, true);
  scene.Frame();
  // The new hold takes the node under the pointer's new position instead of keeping node 0.
  EXPECT_EQ(scene.grabber->heldNodeIndex(), 1);
  EXPECT_EQ(scene.camera->transform().parent(), scene.mapOrigin);
  EXPECT_FALSE(scene.orbit->enabled());
  scene.Release();
  // If the second grab had remembered the map origin as the camera's home, the camera would stay
  // there now.
  EXPECT_TRUE(scene.CameraOnRig());
  ExpectNear(scene.camera->transform().localPosition(), {0, 0, -1});
  EXPECT_TRUE(scene.orbit->enabled());
}

TEST(QB_SoftBodyGrabber, ParkedCameraMovesWithTheMapAndReturnsToItsRig) {
  GrabScene scene;
  QB_SoftBody& body = scene.Spawn({0, 0, 0});
  scene.PointAt(body.Nodes[0].position);
  scene.Press();
  const glm::vec3 parked = scene.camera->transform().position();
  // A floating-origin shift moves the map origin (and what hangs under it).
  scene.mapOrigin->SetPosition(scene.mapOrigin->position() - glm::vec3(60, 0, 0));
  ExpectNear(scene.camera->transform().position(), parked - glm::vec3(60, 0, 0));
  scene.Release();
  EXPECT_TRUE(scene.CameraOnRig());
  // The shift is not carried back: the rig did not move, and the camera returns to its old local
  // pose there.
  ExpectNear(scene.camera->transform().localPosition(), {0, 0, -1});
}

TEST(QB_SoftBodyGrabber, HeldIndexIsDroppedWhenItLeavesTheNodeArrayOrTheArrayIsRebuilt) {
  enum class Change { BodyRemoved, BodyAdded, ArrayShortened };
  // Node 7 is held out of 8. Removing its body leaves 4 nodes and shortening the array leaves 6,
  // so 7 is out of range in both. Adding a body gives 12, where 7 still exists, and there it is
  // the rebuild that must end the hold.
  for (const Change change : {Change::BodyRemoved, Change::BodyAdded, Change::ArrayShortened}) {
    SCOPED_TRACE(static_cast<int>(change));
    GrabScene scene;
    scene.Spawn({-3, 0, 0});
    QB_SoftBody& second = scene.Spawn({0, 0, 0});
    scene.PointAt(second.Nodes[3].position);
    scene.Press();
    ASSERT_EQ(scene.grabber->heldNodeIndex(), 7);

    engine::LogCapture log;
    switch (change) {
      case Change::BodyRemoved:
        engine::DestroyImmediate(second.gameObject());
        ASSERT_EQ(scene.manager->nodes.size(), 4u);
        break;
      case Change::BodyAdded:
        scene.Spawn({3, 0, 0});
        break;
      case Change::ArrayShortened:  // without a rebuild: only the range check catches it
        scene.manager->nodes.resize(6);
        break;
    }
    // Copied after the change, so any difference found below was made by the grabber in the next
    // frame.
    const std::vector<Norvane::SoftBodyNode> before = scene.manager->nodes;
    // With the pointer moved away, a hold that wrongly went on would show as a moved node.
    scene.input().SetPointer({700, 400});
    scene.Frame();
    EXPECT_EQ(scene.grabber->heldNodeIndex(), -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "let go"), 1u);
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(scene.manager->nodes[i].position, before[i].position);
    // The camera stays parked until the release, which puts it back.
    EXPECT_EQ(scene.grabber->parkedCamera(), scene.camera);
    scene.Release();
    EXPECT_TRUE(scene.CameraOnRig());
  }
}

TEST(QB_SoftBodyGrabber, ReleaseIsHandledWithoutNodesAndDisablingReleases) {
  GrabScene scene;
  QB_SoftBody& body = scene.Spawn({0, 0, 0});
  scene.PointAt(body.Nodes[0].position);
  scene.Press();
  ASSERT_EQ(scene.grabber->parkedCamera(), scene.camera);
  // No frame runs between this and the release, so the grabber meets the empty array and the
  // released button together. It must still bring the camera back.
  engine::DestroyImmediate(body.gameObject());
  ASSERT_TRUE(scene.manager->nodes.empty());
  scene.Release();
  EXPECT_TRUE(scene.CameraOnRig());
  EXPECT_TRUE(scene.orbit->enabled());

  // Without nodes a press does nothing.
  scene.Press();
  EXPECT_EQ(scene.grabber->parkedCamera(), nullptr);
  scene.Release();

  QB_SoftBody& again = scene.Spawn({0, 0, 0});
  scene.PointAt(again.Nodes[0].position);
  scene.Press();
  ASSERT_EQ(scene.grabber->parkedCamera(), scene.camera);
  // No frame follows and the button is still down: disabling has to end the grab at once, because
  // a disabled component gets no further updates in which to do it.
  scene.grabber->SetEnabled(false);
  EXPECT_TRUE(scene.CameraOnRig());
  EXPECT_TRUE(scene.orbit->enabled());
  EXPECT_FALSE(scene.line->enabled());
}

TEST(QB_SoftBodyGrabber, WithoutAMapOriginTheCameraIsParkedAtTheSceneRoot) {
  GrabScene scene;
  // Removed before the press, so the grabber finds no map origin when it looks for a place to park
  // the camera.
  engine::DestroyImmediate(scene.mapOrigin->gameObject());
  QB_SoftBody& body = scene.Spawn({0, 0, 0});
  const glm::vec3 cameraPosition = scene.camera->transform().position();
  scene.PointAt(body.Nodes[0].position);
  engine::LogCapture log;
  scene.Press();
  EXPECT_EQ(scene.grabber->heldNodeIndex(), 0);
  // A null parent means the scene root. The grab itself must work all the same, with one warning.
  EXPECT_EQ(scene.camera->transform().parent(), nullptr);
  ExpectNear(scene.camera->transform().position(), cameraPosition);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no map origin"), 1u);
  scene.Release();
  EXPECT_TRUE(scene.CameraOnRig());
}

}  // namespace
