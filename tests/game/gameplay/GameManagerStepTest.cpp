/*
 * Checks the manager's fixed step: the order of its parts and the shift that brings the car back
 * to the world origin once it is too far out. A shift subtracts the same offset from the car, the
 * map, the wheels and the soft-body nodes, so positions relative to the map stay the same. Some
 * tests call UpdateMapOrigin directly and compare exact values; others tick the runtime and look
 * at the result of whole steps. Wheels are collected in Start, so tests that need them tick once
 * before looking at the list.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/SoftBodyNode.h"
#include "game/vehicle/Torvix.h"
#include "tests/game/gameplay/GameManagerScene.h"

namespace {

using gameplay_test::GameManagerScene;
using Norvane::QB_GameManager;
using Norvane::QB_SoftBody;
using Norvane::SoftBodyNode;
using Tarquel::Kelm::Torvix;

std::string Text(const glm::vec3& v) {
  return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

// Axes are judged separately, and one that is beyond 50 loses its whole coordinate, not just the
// excess. A car at (60, 10, -70) has the offset (60, 0, -70): it ends at (0, 10, 0) and the map at
// (-60, 0, 70), which keeps the car's place on the map.
TEST(GameManagerOrigin, EachAxisStrictlyBeyondTheThresholdIsShiftedBackToZero) {
  struct Case {
    glm::vec3 car;
    glm::vec3 offset;
  };
  const Case cases[] = {
      {{50.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 0.0f}},          // exactly at the threshold: stays
      {{50.01f, 0.3f, 0.0f}, {50.01f, 0.0f, 0.0f}},       // just beyond, that axis alone
      {{60.0f, 10.0f, -70.0f}, {60.0f, 0.0f, -70.0f}},    // x and z, not y
      {{-50.01f, 51.0f, 30.0f}, {-50.01f, 51.0f, 0.0f}},  // negative side counts too
      {{0.0f, 0.3f, -50.0f}, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.car));
    GameManagerScene scene;
    scene.WriteCar("Cube/A", "CubeA", c.car);
    QB_GameManager& gm = scene.Build();
    ASSERT_TRUE(gm.carIns);
    // A wheel that never attached to a node, at the scene root.
    engine::GameObject& loose = engine::GameObject::Create("LooseWheel");
    loose.transform().SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    // Replaces the manager's wheel list by hand. No tick runs in this test, so the list is not
    // collected again and the shift has to reach this wheel through it.
    gm.wheelColliders = {&loose.AddComponent<Torvix>()};

    // A copy, since the shift rewrites the manager's nodes in place and the old values are needed
    // for the comparison.
    const std::vector<SoftBodyNode> before = scene.manager->nodes;
    ASSERT_EQ(before.size(), 8u);
    const glm::vec3 marks = scene.skidmarks->transform().position();
    gm.UpdateMapOrigin();

    EXPECT_EQ(gm.carIns->transform().position(), c.car - c.offset);
    EXPECT_EQ(gm.mapOrigin->position(), -c.offset);
    EXPECT_EQ(scene.skidmarks->transform().position(), marks - c.offset) << "the marks move with the map";
    EXPECT_EQ(loose.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f) - c.offset);
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(scene.manager->nodes[i].position, before[i].position - c.offset) << i;
      // The previous position has to move by the same offset as the current one. If it stayed
      // behind, the difference between the two would jump by the size of the shift, 60 m for a car
      // at x 60.
      EXPECT_EQ(scene.manager->nodes[i].prevPosition, before[i].prevPosition - c.offset) << i;
    }
  }
}

/// Drops the cube at (70, 0.3, -20) and returns its root's track on the map, frame by frame.
std::vector<glm::vec3> TrackOnTheMap(float threshold, glm::vec3& mapOriginAtEnd, float& farthestFromOrigin) {
  GameManagerScene scene;
  scene.WriteCar("Cube/A", "CubeA", glm::vec3(70.0f, 0.3f, -20.0f));
  QB_GameManager& gm = scene.Build(GameManagerScene::Options{.mapShiftThreshold = threshold});
  std::vector<glm::vec3> track;
  farthestFromOrigin = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    scene.Tick();
    const glm::vec3 root = gm.carIns->transform().position();
    // Until the first fixed step has run, the car still stands at its spawn point, x 70. Counting
    // those frames would put the farthest distance at 70 even in the run that shifts at 10 m.
    if (scene.runtime().time().fixedStepCount > 0) {
      farthestFromOrigin = std::max({farthestFromOrigin, std::abs(root.x), std::abs(root.z)});
    }
    // Expressing the root in the map's space cancels the shift: a root at x 0 over a map at x -70
    // reads 70, the same as an unshifted root over a map at 0.
    track.push_back(gm.mapOrigin->InverseTransformPoint(root));
  }
  mapOriginAtEnd = gm.mapOrigin->position();
  return track;
}

TEST(GameManagerOrigin, ShiftsEveryFixedStepAsNeededAndTheCarMovesOnTheMapAsWithoutThem) {
  // The same drop of the cube, once with the origin shifted back whenever the car is 10 m out and
  // once with the shift out of reach: on the map the two runs coincide.
  glm::vec3 shiftedOrigin(0.0f);
  glm::vec3 fixedOrigin(0.0f);
  float shiftedFarthest = 0.0f;
  float fixedFarthest = 0.0f;
  const std::vector<glm::vec3> shifted = TrackOnTheMap(10.0f, shiftedOrigin, shiftedFarthest);
  // A threshold of a million metres is never reached here, so this run keeps the map at the origin
  // and serves as the reference.
  const std::vector<glm::vec3> fixed = TrackOnTheMap(1e6f, fixedOrigin, fixedFarthest);
  EXPECT_LE(shiftedFarthest, 10.0f) << "shifted back within every step that left the threshold";
  EXPECT_GT(fixedFarthest, 60.0f);
  // The map moves opposite to the car, so a car spawned at x 70 and z -20 leaves it near x -70 and
  // z 20. The tolerance accepts -71 to -70, leaving room for the root to have moved slightly when
  // the shift came.
  EXPECT_NEAR(shiftedOrigin.x, -70.5f, 0.5f);
  EXPECT_EQ(shiftedOrigin.y, 0.0f) << "y stayed within the threshold";
  EXPECT_NEAR(shiftedOrigin.z, 19.5f, 0.5f);
  EXPECT_EQ(fixedOrigin, glm::vec3(0.0f));
  ASSERT_EQ(shifted.size(), fixed.size());
  float largestGap = 0.0f;
  for (std::size_t i = 0; i < shifted.size(); ++i)
    largestGap = std::max(largestGap, glm::length(shifted[i] - fixed[i]));
  // A tolerance instead of equality: floats are coarser around 70 than around 0, so the two runs
  // round differently.
  EXPECT_LT(largestGap, 1e-3f) << "the shift changes nothing on the map";
}

TEST(GameManagerOrigin, WithoutASoftBodyTheOriginCheckStillRunsAndTheBodyStepsDoNot) {
  GameManagerScene scene;
  scene.WriteCar("Cube/A", "Crate", glm::vec3(70.0f, 0.0f, 0.0f), /*softBody=*/false);
  QB_GameManager& gm = scene.Build();
  ASSERT_TRUE(gm.carIns);
  ASSERT_EQ(scene.manager->softBodiesCount(), 0);
  // Three frames have to include at least one fixed step, as the shift is made there and not in
  // the frame update.
  scene.Tick(3);
  EXPECT_EQ(gm.carIns->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(gm.mapOrigin->position(), glm::vec3(-70.0f, 0.0f, 0.0f));
  // The flag serves as a trace: it is still set, so the constraint step that would have cleared it
  // did not run, although the origin check did.
  EXPECT_TRUE(scene.constraints->constraintsDirty()) << "no body: the constraint step never ran";
}

TEST(GameManagerOrigin, ARegistrationAfterAShiftRebuildsTheBodiesAtTheirUnshiftedSpawnPositions) {
  GameManagerScene scene;
  scene.WriteCar("Cube/A", "CubeA", glm::vec3(60.0f, 0.3f, 0.0f));
  QB_GameManager& gm = scene.Build();
  QB_SoftBody* car = gm.carIns->GetComponent<QB_SoftBody>();
  ASSERT_NE(car, nullptr);
  scene.Tick(3);
  // Precondition for the rest: unless the nodes have been moved away from x 60, finding them there
  // later would prove nothing.
  ASSERT_LT(scene.manager->nodes[0].position.x, 1.0f) << "shifted back";

  engine::GameObject& other = engine::GameObject::Create("Other");
  // Kept inactive until position and truss are set, because activation is what registers the body
  // with the manager.
  other.SetActive(false);
  other.transform().SetPosition(glm::vec3(5.0f, 0.3f, 5.0f));
  other.AddComponent<QB_SoftBody>().truss = car->truss;
  other.SetActive(true);
  ASSERT_EQ(scene.manager->softBodiesCount(), 2);
  // The manager keeps the nodes of its bodies in one array, and a body's own node i sits at
  // startNodeIndex + i. The second registration rebuilds that array from the bodies' spawn data,
  // so the car's nodes lose the earlier shift and return to about x 60.
  for (std::size_t i = 0; i < car->Nodes.size(); ++i) {
    EXPECT_EQ(scene.manager->nodes[static_cast<std::size_t>(car->startNodeIndex) + i].position,
              car->Nodes[i].position)
        << "node " << i << " is back at its spawn position, 60 m from the shifted map";
  }
  EXPECT_NEAR(scene.manager->nodes[static_cast<std::size_t>(car->startNodeIndex)].position.x, 60.0f, 1e-4f);
  scene.Tick(2);
  EXPECT_LT(gm.carIns->transform().position().x, 1.0f) << "the next step shifts it back again";
}

/// Fixed-step order seen from inside the soft-body step: the first deformation event of the car
/// (raised by the soft-body step) records whether its wheel had stepped already and where the
/// car's first node was.
TEST(GameManagerFixedStep, WheelsStepFirstThenTheSoftBodyStepAndTheShiftComesLast) {
  GameManagerScene scene;
  scene.WriteCar("Cube/A", "CubeA", glm::vec3(60.0f, 0.1f, 0.0f), true, /*wheels=*/1);
  QB_GameManager& gm = scene.Build();
  QB_SoftBody* body = gm.carIns->GetComponent<QB_SoftBody>();
  ASSERT_NE(body, nullptr);
  scene.Tick();  // Start: the wheel binds, the manager collects it
  ASSERT_EQ(gm.wheelColliders.size(), 1u);
  Torvix* wheel = gm.wheelColliders[0].get();
  ASSERT_TRUE(wheel->IsBound());
  // The wheel must not have touched anything yet. Otherwise a grounded wheel inside the event
  // would not show that it stepped earlier in that same fixed step.
  ASSERT_FALSE(wheel->Grounded());

  bool seen = false;
  bool groundedAtEvent = false;
  float nodeXAtEvent = 0.0f;
  // Values are recorded inside the callback because they differ by the end of the step. Only the
  // first event counts: later ones come after the shift, when the node is already near x 0.
  body->OnDeformation.Add([&](float) {
    if (seen) return;
    seen = true;
    groundedAtEvent = wheel->Grounded();
    nodeXAtEvent = scene.manager->nodes[static_cast<std::size_t>(body->startNodeIndex)].position.x;
  });
  while (scene.runtime().time().fixedStepCount == 0) scene.Tick();
  ASSERT_TRUE(seen) << "the wheel's push deforms the cube in the first step";
  EXPECT_TRUE(groundedAtEvent) << "the wheel stepped before the soft-body step";
  // The car spawns at x 60, beyond the threshold of 50. A value above 50 here and below 1 after
  // the step places the shift between the two readings.
  EXPECT_GT(nodeXAtEvent, 50.0f) << "not shifted yet inside the soft-body step";
  EXPECT_LT(scene.manager->nodes[static_cast<std::size_t>(body->startNodeIndex)].position.x, 1.0f)
      << "shifted at the end of the same step";
}

TEST(GameManagerFixedStep, NoWheelIsSteppedOnceTheFirstCollectedWheelIsGone) {
  for (const bool destroyFirst : {false, true}) {
    SCOPED_TRACE(destroyFirst ? "first wheel destroyed" : "both wheels");
    GameManagerScene scene;
    scene.WriteCar("Cube/A", "CubeA", glm::vec3(0.0f, 0.1f, 0.0f), true, /*wheels=*/2);
    QB_GameManager& gm = scene.Build();
    scene.Tick();
    ASSERT_EQ(gm.wheelColliders.size(), 2u);
    // Fetched before the first wheel is destroyed. The second stays alive and bound, so a lack of
    // contact later comes from not being stepped.
    Torvix* second = gm.wheelColliders[1].get();
    ASSERT_TRUE(second->IsBound());
    if (destroyFirst) engine::DestroyImmediate(*gm.wheelColliders[0].get());
    bool everGrounded = false;
    for (int frame = 0; frame < 10; ++frame) {
      scene.Tick();
      // Contact is accumulated over ten frames, since a frame need not contain a fixed step and
      // one reading could miss it. The run with both wheels shows that the second wheel does reach
      // the floor when stepped, which gives the other run its meaning.
      everGrounded = everGrounded || second->Grounded();
    }
    EXPECT_EQ(everGrounded, !destroyFirst) << "a stepped wheel finds the floor under it";
  }
}

}  // namespace
