#include <gtest/gtest.h>

#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using Norvane::QB_SoftBody;
using Norvane::QB_SoftBodyManager;
using softbody_test::AddFace;
using softbody_test::AddLink;
using softbody_test::SoftBodyScene;

constexpr float kStep = 0.02f;

/// A unit cube of 8 corners, a link between every pair, two faces per side.
std::shared_ptr<OvTruss> Cube() {
  auto truss = OvTruss::CreateAsset();
  for (int i = 0; i < 8; ++i) {
    truss->nodePosition.emplace_back(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                                     static_cast<float>((i >> 2) & 1));
    truss->nodeMass.push_back(1.0f);
  }
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b)
      AddLink(*truss, a, b, glm::distance(truss->nodePosition[a], truss->nodePosition[b]), 20.0f, 1.0f, 0.02f);
  const int sides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& s : sides) {
    AddFace(*truss, s[0], s[1], s[2]);
    AddFace(*truss, s[0], s[2], s[3]);
  }
  return truss;
}

/// Two cubes, A and B, resting in the floor's reach (both collide and dent in the first step).
struct TwoCubes {
  SoftBodyScene scene;
  QB_SoftBody* a = nullptr;
  QB_SoftBody* b = nullptr;

  TwoCubes() {
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.transform().SetPosition(glm::vec3(0, -1, 0));
    floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(30, 2, 30));
    a = &scene.Spawn(Cube(), glm::vec3(0, 0.05f, 0), {}, glm::quat(1, 0, 0, 0), "A");
    b = &scene.Spawn(Cube(), glm::vec3(3, 0.05f, 0), {}, glm::quat(1, 0, 0, 0), "B");
  }
};

// A subscriber registers a new body and unregisters B from OnCollision, and registers B again
// from OnDeformation: the step runs on to its end on the arrays it started with (the nodes come
// out as without the subscriber), and the changes apply when it ends, in the order they came.
TEST(LockedStep, RegistrationsFromCollisionAndDeformationEventsApplyWhenTheStepEnds) {
  glm::vec3 referenceA, referenceB;
  {
    TwoCubes reference;
    reference.scene.manager().UpdateStep(kStep);
    referenceA = reference.a->transform().position();
    referenceB = reference.b->transform().position();
  }

  TwoCubes run;
  QB_SoftBodyManager& manager = run.scene.manager();
  const std::uint64_t rebuildsBefore = manager.rebuildCount();
  QB_SoftBody* spawned = nullptr;
  int collisionCalls = 0;
  int deformationCalls = 0;
  run.a->OnCollision.Add([&](float, glm::vec3) {
    ++collisionCalls;
    EXPECT_TRUE(manager.stepping());
    if (spawned) return;
    spawned = &run.scene.Spawn(Cube(), glm::vec3(-3, 0.05f, 0), {}, glm::quat(1, 0, 0, 0), "C");
    manager.UnregisterSoftBody(*run.b);
    // Nothing changed under the step.
    EXPECT_EQ(manager.softBodiesCount(), 2);
    EXPECT_EQ(manager.nodes.size(), 16u);
    EXPECT_EQ(manager.rebuildCount(), rebuildsBefore);
  });
  run.a->OnDeformation.Add([&](float) {
    if (deformationCalls++ > 0) return;
    manager.RegisterSoftBody(*run.b);
    EXPECT_EQ(manager.softBodiesCount(), 2);
    EXPECT_EQ(manager.rebuildCount(), rebuildsBefore);
  });

  manager.UpdateStep(kStep);
  EXPECT_FALSE(manager.stepping());
  EXPECT_GT(collisionCalls, 1);  // the events of the face after the first contact still come
  EXPECT_EQ(deformationCalls, 1);
  ASSERT_NE(spawned, nullptr);
  // The step ran on its own arrays: the bodies were placed from the same nodes as without the
  // subscribers (the rebuilds afterwards start every body from its spawn state again).
  EXPECT_EQ(run.a->transform().position(), referenceA);
  EXPECT_EQ(run.b->transform().position(), referenceB);
  EXPECT_NE(run.a->transform().position(), glm::vec3(0, 0.05f, 0));

  // Applied in arrival order: C added, B removed, B added again.
  ASSERT_EQ(manager.softBodiesCount(), 3);
  EXPECT_EQ(manager.softBodies()[0].get(), run.a);
  EXPECT_EQ(manager.softBodies()[1].get(), spawned);
  EXPECT_EQ(manager.softBodies()[2].get(), run.b);
  EXPECT_EQ(manager.rebuildCount(), rebuildsBefore + 3);
  EXPECT_EQ(manager.nodes.size(), 24u);
  EXPECT_EQ(spawned->startNodeIndex, 8);
  EXPECT_EQ(run.b->startNodeIndex, 16);

  // The next step simulates all three; C rests in the floor's reach and collides too.
  int spawnedCollisions = 0;
  spawned->OnCollision.Add([&](float, glm::vec3) { ++spawnedCollisions; });
  manager.UpdateStep(kStep);
  EXPECT_GT(spawnedCollisions, 0);
}

}  // namespace

namespace {

// The one door for node writes from outside the step: a table of indices, and a step in progress.
TEST(LockedStep, DisplaceNodeMovesOnlyAnIndexInsideTheArrayAndNeverDuringTheStep) {
  TwoCubes cubes;
  QB_SoftBodyManager& manager = cubes.scene.manager();
  const glm::vec3 d(0.25f, -0.5f, 1.0f);
  struct Case {
    int index;
    bool moves;
  };
  for (const Case c : {Case{0, true}, Case{15, true}, Case{-1, false}, Case{16, false}, Case{1 << 30, false}}) {
    SCOPED_TRACE(c.index);
    const std::vector<Norvane::SoftBodyNode> before = manager.nodes;
    EXPECT_EQ(manager.DisplaceNode(c.index, d), c.moves);
    for (std::size_t i = 0; i < before.size(); ++i) {
      const bool target = c.moves && static_cast<int>(i) == c.index;
      EXPECT_EQ(manager.nodes[i].position, target ? before[i].position + d : before[i].position);
      EXPECT_EQ(manager.nodes[i].prevPosition, before[i].prevPosition);
    }
  }
  bool refused = false;
  cubes.a->OnCollision.Add([&](float, glm::vec3) { refused = refused || !manager.DisplaceNode(0, d); });
  manager.UpdateStep(kStep);
  EXPECT_TRUE(refused);
}

}  // namespace
