#include <fmt/format.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBodyConstraint.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using Norvane::QB_ConstraintsManager;
using Norvane::QB_SoftBody;
using Norvane::QB_SoftBodyConstraint;
using softbody_test::LineTruss;
using softbody_test::SoftBodyScene;

constexpr float kDt = 0.02f;
constexpr float kG = -9.81f * kDt * kDt;  // gravity x dt^2 per step

TEST(QB_ConstraintsManager, VerletStepFallsWithOneAndAHalfGravity) {
  SoftBodyScene scene;
  ASSERT_FLOAT_EQ(engine::Time::FixedDeltaTime(), kDt);
  QB_SoftBody& body = scene.Spawn(LineTruss(3), glm::vec3(0, 10, 0));
  scene.manager().nodes[1].mass = 5.0f;  // mass plays no part
  // Node 2 moves sideways by 0.01 per step: the displacement carries over unchanged.
  scene.manager().nodes[2].prevPosition.x -= 0.01f;

  scene.constraints().UpdateStep();
  EXPECT_TRUE(scene.constraints().snapDataJobArray().empty());
  const auto& nodes = scene.manager().nodes;
  EXPECT_NEAR(nodes[0].position.y, 10.0f - 1.5f * 9.81f * 0.02f * 0.02f, 1e-6f);
  EXPECT_EQ(nodes[0].prevPosition, body.Nodes[0].position);
  EXPECT_EQ(nodes[1].mass, 5.0f);
  EXPECT_NEAR(nodes[2].position.x, 2.01f, 1e-6f);

  // After n steps from rest a node has fallen 1.5 g dt^2 n (n + 1) / 2.
  for (int i = 1; i < 10; ++i) scene.constraints().UpdateStep();
  EXPECT_NEAR(nodes[0].position.y, 10.0f + 1.5f * kG * 55.0f, 2e-5f);
  EXPECT_NEAR(nodes[0].position.y - nodes[0].prevPosition.y, 1.5f * kG * 10.0f, 2e-6f);
  EXPECT_EQ(nodes[0].position.x, 0.0f);
}

TEST(QB_ConstraintsManager, EveryBodysBlockIntegratesAsTheJobDoesOnOneThreadOrTheTeam) {
  // One small body; two large ones (their blocks on the team); the same two here alone: every
  // node must come out as the integration job puts it.
  struct Case {
    int bodies;
    int nodesPerBody;
    bool parallelBodies;
  };
  for (const Case c : {Case{1, 5, true}, Case{2, 600, true}, Case{2, 600, false}}) {
    SoftBodyScene scene;
    scene.manager().parallelBodies = c.parallelBodies;
    for (int b = 0; b < c.bodies; ++b) scene.Spawn(LineTruss(c.nodesPerBody, 0.1f), glm::vec3(0, 10 + b, 0));
    auto& nodes = scene.manager().nodes;
    ASSERT_EQ(nodes.size(), static_cast<std::size_t>(c.bodies * c.nodesPerBody));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      nodes[i].position.x += 0.37f * static_cast<float>(i);
      nodes[i].prevPosition.z -= 0.001f * static_cast<float>(i % 7);
    }
    const std::vector<Norvane::SoftBodyNode> before = nodes;
    std::vector<Norvane::SoftBodyNode> expected(before.size());
    const QB_ConstraintsManager::ProcessNodesJob job{kDt * kDt, QB_ConstraintsManager::kGravity, before,
                                                     expected};
    job.Execute(0, static_cast<int>(before.size()));
    scene.constraints().UpdateStep();
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      ASSERT_EQ(nodes[i].position, expected[i].position) << c.bodies << " bodies, node " << i;
      ASSERT_EQ(nodes[i].prevPosition, expected[i].prevPosition) << c.bodies << " bodies, node " << i;
    }
  }
}

/// Two line trusses of three nodes; node sets "A0".."A2" on the own body, "B0".."B2" on the base.
struct SnapFixture {
  SoftBodyScene scene;
  QB_SoftBody* base = nullptr;
  QB_SoftBody* own = nullptr;
  QB_SoftBodyConstraint* constraint = nullptr;

  explicit SnapFixture(std::vector<QB_SoftBodyConstraint::Snap> snaps, float ownOffsetX = 0.0f) {
    auto baseTruss = LineTruss(3);
    auto ownTruss = LineTruss(3);
    for (int i = 0; i < 3; ++i) {
      baseTruss->nodesSet.push_back({fmt::format("B{}", i), {i}});
      ownTruss->nodesSet.push_back({fmt::format("A{}", i), {i}});
    }
    base = &scene.Spawn(baseTruss, glm::vec3(0, 0, 0), {}, glm::quat(1, 0, 0, 0), "Base");
    own = &scene.Spawn(ownTruss, glm::vec3(ownOffsetX, 0, 2), {}, glm::quat(1, 0, 0, 0), "Own");
    constraint = &own->gameObject().AddComponent<QB_SoftBodyConstraint>();
    constraint->snaps = std::move(snaps);
    constraint->baseBody = base;
    scene.runtime().Tick(0.001f);  // Start: resolve names, register
  }
  glm::vec3 OwnNode(int i) { return scene.manager().nodes[own->startNodeIndex + i].position; }
  glm::vec3 BaseNode(int i) { return scene.manager().nodes[base->startNodeIndex + i].position; }
  void Step() { scene.constraints().UpdateStep(); }
};

QB_SoftBodyConstraint::Snap MakeSnap(const char* a, const char* b, float minLimit, float maxLimit,
                                     float strength, bool master = false) {
  QB_SoftBodyConstraint::Snap snap;
  snap.nodeAName = a;
  snap.nodeBName = b;
  snap.minLimit = minLimit;
  snap.maxLimit = maxLimit;
  snap.strength = strength;
  snap.master = master;
  return snap;
}

TEST(QB_SoftBodyConstraint, SnapHoldsItsRange) {
  // Own node 0 sits 2 from base node 0; the snap allows 1.8 at most and is strong.
  SnapFixture f({MakeSnap("A0", "B0", 0.0f, 1.8f, 1e9f), MakeSnap("A1", "B1", 1.5f, 2.5f, 1e9f),
                 MakeSnap("A2", "B2", 3.0f, 1.0f, 1e9f)});
  ASSERT_EQ(f.constraint->snaps[0].cachedNodeAIndex, 0);
  EXPECT_EQ(f.scene.constraints().constraints().size(), 1u);
  f.Step();
  // Gravity moves every node alike; the snap then moves each end 0.1 towards the other.
  EXPECT_NEAR(f.OwnNode(0).z, 1.9f, 1e-6f);
  EXPECT_NEAR(f.BaseNode(0).z, 0.1f, 1e-6f);
  // Within [1.5, 2.5]: untouched.
  EXPECT_EQ(f.OwnNode(1).z, 2.0f);
  // minLimit above maxLimit: pulled towards minLimit (3), each end 0.5 away.
  EXPECT_NEAR(f.OwnNode(2).z, 2.5f, 1e-6f);
  EXPECT_NEAR(f.BaseNode(2).z, -0.5f, 1e-6f);
  for (const auto& snap : f.constraint->snaps) EXPECT_FALSE(snap.isBroken);
}

TEST(QB_SoftBodyConstraint, SnapBreaksUnderLoadAndStaysBroken) {
  SnapFixture f({MakeSnap("A0", "B0", 2.0f, 2.0f, 0.0f), MakeSnap("A1", "B1", 1.99995f, 3.0f, 1.0f),
                 MakeSnap("A2", "B2", 1.9998f, 1.9998f, 1.0f)});
  f.Step();
  // At exactly minLimit no snap breaks, even of strength 0; 0.00005 off with strength 1 holds too.
  EXPECT_FALSE(f.constraint->snaps[0].isBroken);
  EXPECT_FALSE(f.constraint->snaps[1].isBroken);
  // 0.0002 off: breaks, and is not corrected in the step it breaks in.
  EXPECT_TRUE(f.constraint->snaps[2].isBroken);
  EXPECT_EQ(f.OwnNode(2).z, 2.0f);
  // Brought back within range, it stays broken and holds nothing.
  f.scene.manager().nodes[f.own->startNodeIndex + 2].position.z = 1.9998f;
  f.scene.manager().nodes[f.own->startNodeIndex + 2].prevPosition.z = 1.9998f;
  f.Step();
  f.scene.manager().nodes[f.own->startNodeIndex + 2].position.z = 5.0f;
  f.scene.manager().nodes[f.own->startNodeIndex + 2].prevPosition.z = 5.0f;
  f.Step();
  EXPECT_TRUE(f.constraint->snaps[2].isBroken);
  EXPECT_EQ(f.OwnNode(2).z, 5.0f);
}

TEST(QB_SoftBodyConstraint, AllMastersBrokenBreaksEverySnapFromTheNextStep) {
  SnapFixture f({MakeSnap("A0", "B0", 2.0f, 2.0f, 1.0f, true), MakeSnap("A1", "B1", 2.0f, 2.0f, 1.0f, true),
                 MakeSnap("A2", "B2", 0.0f, 1.5f, 1e9f)});
  f.scene.manager().nodes[f.own->startNodeIndex + 0].position.z = 3.0f;  // overloads master 0
  f.Step();
  EXPECT_TRUE(f.constraint->snaps[0].isBroken);
  EXPECT_FALSE(f.constraint->snaps[1].isBroken);
  EXPECT_FALSE(f.constraint->snaps[2].isBroken);
  const float heldZ = f.OwnNode(2).z;  // snap 2 pulled node 2 to 1.5 from its base
  EXPECT_NEAR(heldZ - f.BaseNode(2).z, 1.5f, 1e-5f);

  f.scene.manager().nodes[f.own->startNodeIndex + 1].position.z = 3.0f;  // overloads master 1
  f.scene.manager().nodes[f.own->startNodeIndex + 2].position.z = 4.0f;
  f.scene.manager().nodes[f.own->startNodeIndex + 2].prevPosition.z = 4.0f;
  f.Step();
  for (const auto& snap : f.constraint->snaps) EXPECT_TRUE(snap.isBroken);
  // Snap 2 was still whole in the jobs of this step, broken by the cascade afterwards: from the
  // next step on it no longer holds its nodes.
  EXPECT_NEAR(f.OwnNode(2).z - f.BaseNode(2).z, 1.5f, 1e-5f);
  f.scene.manager().nodes[f.own->startNodeIndex + 2].position.z = 10.0f;
  f.scene.manager().nodes[f.own->startNodeIndex + 2].prevPosition.z = 10.0f;
  f.Step();
  EXPECT_EQ(f.OwnNode(2).z, 10.0f);
}

TEST(QB_SoftBodyConstraint, WithoutMastersSnapsBreakOneByOne) {
  SnapFixture f({MakeSnap("A0", "B0", 2.0f, 2.0f, 1.0f), MakeSnap("A1", "B1", 2.0f, 2.0f, 1.0f)});
  f.scene.manager().nodes[f.own->startNodeIndex + 0].position.z = 3.0f;
  f.Step();
  EXPECT_TRUE(f.constraint->snaps[0].isBroken);
  EXPECT_FALSE(f.constraint->snaps[1].isBroken);
}

TEST(QB_SoftBodyConstraint, SnapsSharingANodeApplyOneAfterAnother) {
  // Own node 0 tied to base nodes 0 and 1: the second snap starts from where the first left it.
  auto snapTo = [](const char* b) { return MakeSnap("A0", b, 0.0f, 0.5f, 1e9f); };
  SnapFixture f({snapTo("B0"), snapTo("B1")}, 0.0f);
  // Lay the nodes on the x axis: A0 at 0, B0 and B1 at 1.
  auto& nodes = f.scene.manager().nodes;
  for (auto* n :
       {&nodes[f.own->startNodeIndex], &nodes[f.base->startNodeIndex], &nodes[f.base->startNodeIndex + 1]}) {
    n->position = n->prevPosition = glm::vec3(n == &nodes[f.own->startNodeIndex] ? 0.0f : 1.0f, 0, 0);
  }
  f.Step();
  // First snap: d = 1, each end 0.25: A0 at 0.25, B0 at 0.75. Second: d = 0.75, each end 0.125.
  EXPECT_NEAR(f.OwnNode(0).x, 0.375f, 1e-6f);
  EXPECT_NEAR(f.BaseNode(0).x, 0.75f, 1e-6f);
  EXPECT_NEAR(f.BaseNode(1).x, 0.875f, 1e-6f);
}

TEST(QB_SoftBodyConstraint, UnresolvedNamesAndCoincidentNodes) {
  SnapFixture f({MakeSnap("NoSuchSet", "B0", 0.0f, 1.0f, 1e9f), MakeSnap("A0", "", 0.0f, 1.0f, 1e9f),
                 MakeSnap("A1", "B1", 0.5f, 1.0f, 1e9f)});
  EXPECT_EQ(f.constraint->snaps[0].cachedNodeAIndex, -1);
  EXPECT_EQ(f.constraint->snaps[1].cachedNodeBIndex, -1);
  auto& nodes = f.scene.manager().nodes;
  nodes[f.own->startNodeIndex + 1] = nodes[f.base->startNodeIndex + 1];  // coincident ends
  const glm::vec3 together = nodes[f.base->startNodeIndex + 1].position;
  f.Step();
  EXPECT_TRUE(f.constraint->snaps[0].isBroken);
  EXPECT_TRUE(f.constraint->snaps[1].isBroken);
  EXPECT_EQ(f.OwnNode(0).z, 2.0f);  // never moved by a snap
  // No direction between coincident nodes: no correction, both just fall.
  EXPECT_EQ(f.OwnNode(1), f.BaseNode(1));
  EXPECT_NEAR(f.OwnNode(1).y, together.y + 1.5f * kG, 1e-6f);
}

TEST(QB_SoftBodyConstraint, SnapDataFollowsRebuiltStartIndices) {
  SoftBodyScene scene;
  auto filler = LineTruss(4);
  QB_SoftBody& first = scene.Spawn(filler, glm::vec3(0, 0, -5), {}, glm::quat(1, 0, 0, 0), "Filler");
  auto baseTruss = LineTruss(3);
  auto ownTruss = LineTruss(3);
  baseTruss->nodesSet.push_back({"B", {2}});
  ownTruss->nodesSet.push_back({"A", {2}});
  QB_SoftBody& base = scene.Spawn(baseTruss, glm::vec3(0, 0, 0), {}, glm::quat(1, 0, 0, 0), "Base");
  QB_SoftBody& own = scene.Spawn(ownTruss, glm::vec3(0, 0, 2), {}, glm::quat(1, 0, 0, 0), "Own");
  auto& constraint = own.gameObject().AddComponent<QB_SoftBodyConstraint>();
  constraint.snaps = {MakeSnap("A", "B", 0.0f, 1.0f, 1e9f)};
  constraint.baseBody = base;
  scene.runtime().Tick(0.001f);
  scene.constraints().UpdateStep();
  EXPECT_EQ(scene.constraints().snapDataList()[0].nodeAIndex, 7 + 2);

  engine::DestroyImmediate(first.gameObject());  // base and own move down by 4 nodes
  ASSERT_EQ(own.startNodeIndex, 3);
  scene.constraints().UpdateStep();
  EXPECT_EQ(scene.constraints().snapDataList()[0].nodeAIndex, 3 + 2);
  EXPECT_EQ(scene.constraints().snapDataList()[0].nodeBIndex, 0 + 2);
  EXPECT_FALSE(constraint.snaps[0].isBroken);
  const auto& nodes = scene.manager().nodes;
  EXPECT_NEAR(nodes[5].position.z - nodes[2].position.z, 1.0f, 1e-5f);

  // A step with no nodes at all does nothing: no snap breaks.
  scene.manager().UnregisterSoftBody(own);
  scene.manager().UnregisterSoftBody(base);
  ASSERT_TRUE(scene.manager().nodes.empty());
  scene.constraints().UpdateStep();
  EXPECT_FALSE(constraint.snaps[0].isBroken);
}

TEST(QB_SoftBodyConstraint, MissingBaseBodyIsAnInitializationError) {
  SoftBodyScene scene;
  QB_SoftBody& own = scene.Spawn(LineTruss(3));
  QB_SoftBody& other = scene.Spawn(LineTruss(3), glm::vec3(0, 0, 3));
  engine::LogCapture log;
  auto& broken = own.gameObject().AddComponent<QB_SoftBodyConstraint>();
  auto& replaced = own.gameObject().AddComponent<QB_SoftBodyConstraint>();
  replaced.baseBody = other;
  replaced.softBody = other;  // replaced at start by the body on its own object
  scene.runtime().Tick(0.001f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Initialization error"), 1u);
  EXPECT_FALSE(broken.enabled());
  EXPECT_EQ(replaced.softBody.get(), &own);
  EXPECT_EQ(scene.constraints().constraints().size(), 1u);
}

}  // namespace
