/*
 * Checks how the manager packs registered soft bodies into shared node, link and triangle arrays,
 * steps them and drops them again. Two copies of the state matter here: a body's own Nodes keep
 * the spawn state, while the manager's arrays hold the simulated state that steps change.
 * Registering or destroying a body rebuilds the shared arrays from the spawn copies, so tests step
 * first to make the two differ and compare them after the rebuild. The last tests follow Instance
 * as managers and runtimes come and go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using Norvane::QB_SoftBody;
using Norvane::QB_SoftBodyManager;
using softbody_test::AddFace;
using softbody_test::AddLink;
using softbody_test::LineTruss;
using softbody_test::SoftBodyScene;

/// A chain of `count` nodes with a link between neighbours and a face on every three neighbours.
std::shared_ptr<OvTruss> Chain(int count) {
  auto truss = LineTruss(count, 0.5f);
  // A count of n gives n - 1 links and n - 2 faces, so Chain(40) has 39 links and 38 faces. A
  // chain too short for a link or a face gets none.
  for (int i = 0; i + 1 < count; ++i) AddLink(*truss, i, i + 1, 0.5f, 10.0f, 1.0f, 0.05f);
  for (int i = 0; i + 2 < count; ++i) AddFace(*truss, i, i + 1, i + 2);
  return truss;
}

TEST(QB_SoftBodyManager, StepWithoutBodiesDoesNothing) {
  SoftBodyScene scene;
  EXPECT_EQ(scene.manager().softBodiesCount(), 0);
  // Both calls run over empty arrays here, so a step and an origin shift have to cope with zero
  // nodes and links.
  scene.manager().UpdateStep();
  scene.manager().ApplyMapOriginOffset(glm::vec3(1, 2, 3));
  EXPECT_TRUE(scene.manager().nodes.empty());
  EXPECT_TRUE(scene.manager().links().empty());
}

TEST(QB_SoftBodyManager, BodiesOccupyConsecutiveBlocksInRegistrationOrder) {
  SoftBodyScene scene;
  QB_SoftBody& first = scene.Spawn(Chain(40), glm::vec3(0, 0, 0));
  QB_SoftBody& second = scene.Spawn(Chain(25), glm::vec3(0, 0, 10));
  QB_SoftBodyManager& manager = scene.manager();

  EXPECT_EQ(manager.softBodiesCount(), 2);
  EXPECT_EQ(first.startNodeIndex, 0);
  // Each start index is the size of the block before it: the first chain fills nodes 0 to 39,
  // links 0 to 38 and triangles 0 to 37.
  EXPECT_EQ(second.startNodeIndex, 40);
  EXPECT_EQ(second.startLinkIndex, 39);
  EXPECT_EQ(second.startTriangleIndex, 38);
  ASSERT_EQ(manager.nodes.size(), 65u);
  ASSERT_EQ(manager.links().size(), 39u + 24u);
  ASSERT_EQ(manager.triangles().size(), 38u + 23u);
  // The collision arrays run parallel to the nodes, with one entry per node: 40 + 25 = 65.
  EXPECT_EQ(manager.collisionDisplacements().size(), 65u);
  EXPECT_EQ(manager.collisionFrictionImpulses().size(), 65u);
  for (std::size_t i = 39; i < manager.links().size(); ++i) {
    // Links in the shared array hold shared node indices. In a chain nodeA is below nodeB, so
    // these two bounds keep both ends inside the second body's nodes, 40 to 64.
    EXPECT_GE(manager.links()[i].nodeA, 40);
    EXPECT_LE(manager.links()[i].nodeB, 64);
  }
  EXPECT_EQ(manager.links()[39].nodeA, 40);
  EXPECT_EQ(manager.links()[39].index, 0);  // the truss index stays local
  // The second body's first face is 0, 1, 2 in its truss; shifted by the start index 40, nodeC
  // becomes 42.
  EXPECT_EQ(manager.triangles()[38].nodeC, 42);
  EXPECT_EQ(manager.nodes[40].position, second.Nodes[0].position);

  // Registering again and unregistering a stranger rebuild nothing.
  const auto rebuilds = manager.rebuildCount();
  manager.RegisterSoftBody(first);
  EXPECT_EQ(manager.softBodiesCount(), 2);
  engine::GameObject& stranger = engine::GameObject::Create("Stranger");
  // Deactivated before the component is added, so that the unregister call meets a body the
  // manager does not hold.
  stranger.SetActive(false);
  auto& notRegistered = stranger.AddComponent<QB_SoftBody>();
  manager.UnregisterSoftBody(notRegistered);
  EXPECT_EQ(manager.rebuildCount(), rebuilds);

  // Destroying the first body moves the second to the front, reset to its spawn state.
  for (int i = 0; i < 3; ++i) scene.Step();
  // The steps must have moved the node off its spawn position, or the equality after the rebuild
  // would prove nothing.
  EXPECT_NE(manager.nodes[40].position, second.Nodes[0].position);
  engine::DestroyImmediate(first.gameObject());
  EXPECT_EQ(manager.softBodiesCount(), 1);
  EXPECT_EQ(second.startNodeIndex, 0);
  EXPECT_EQ(second.startLinkIndex, 0);
  ASSERT_EQ(manager.nodes.size(), 25u);
  EXPECT_EQ(manager.nodes[0].position, second.Nodes[0].position);
  EXPECT_EQ(manager.nodes[0].prevPosition, second.Nodes[0].prevPosition);
}

TEST(QB_SoftBodyManager, RegistrationResetsEveryBodyToItsSpawnState) {
  SoftBodyScene scene;
  scene.manager().collisionIterations = 0;
  auto truss = Chain(3);
  truss->linkLength[0] = 0.8f;  // stretched at spawn: creeps on every pass
  QB_SoftBody& body = scene.Spawn(truss);
  for (int i = 0; i < 4; ++i) scene.Step();
  EXPECT_NE(scene.manager().links()[0].restLength, 0.8f);
  EXPECT_NE(scene.manager().nodes[1].position, body.Nodes[1].position);

  // Spawning another body triggers a rebuild that puts the first one back too, including its crept
  // rest length. The first body registered earlier, so its nodes stay at 0 to 2 and its first link
  // at 0.
  scene.Spawn(Chain(3), glm::vec3(5, 0, 0));
  EXPECT_EQ(scene.manager().links()[0].restLength, 0.8f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.manager().nodes[i].position, body.Nodes[i].position);
    EXPECT_EQ(scene.manager().nodes[i].prevPosition, body.Nodes[i].position);
  }
}

TEST(QB_SoftBodyManager, DeformationEventCarriesTheMeanDeviationOfTheLastPass) {
  SoftBodyScene scene;
  scene.manager().collisionIterations = 0;
  // Stiffness and damping 0: the nodes stay put, the links only record and creep.
  auto truss = LineTruss(3, 1.0f);
  AddLink(*truss, 0, 1, 0.8f, 0.0f, 0.0f, 0.01f);  // stretched by 0.2, creeps
  AddLink(*truss, 1, 2, 1.05f, 0.0f, 0.0f, 1.0f);  // compressed by 0.05, no creep
  AddLink(*truss, 0, 2, 2.0f, 0.0f, 0.0f, 0.01f);  // at rest: no record
  QB_SoftBody& body = scene.Spawn(truss);
  std::vector<float> received;
  const auto token = body.OnDeformation.Add([&](float mean) { received.push_back(mean); });

  scene.manager().UpdateStep();
  // Three passes: link 0 creeps 5 % of its deviation on each, so the last pass sees 0.2 x 0.95^2.
  const float s0 = 0.2f * 0.95f * 0.95f;
  ASSERT_EQ(received.size(), 1u);
  // The deviation of link 0 runs 0.2, 0.19, 0.1805 over the passes, so its mean with link 1's 0.05
  // is 0.11525. Link 2 has no record and does not count in the divisor.
  EXPECT_NEAR(received[0], (s0 + 0.05f) / 2.0f, 1e-5f);
  // The last pass creeps after recording: a deviation of 0.1805 x 0.95 = 0.171475 remains, which
  // puts the rest length at 0.828525.
  EXPECT_NEAR(scene.manager().links()[0].restLength, 1.0f - s0 * 0.95f, 1e-5f);
  EXPECT_FLOAT_EQ(scene.manager().links()[1].restLength, 1.05f);
  EXPECT_EQ(body.deformedLinksCount(), 2);

  scene.manager().solverIterations = 0;
  scene.manager().UpdateStep();
  EXPECT_EQ(received.size(), 1u);  // no pass, no records, no event

  body.OnDeformation.Remove(token);
  // With passes back on the links record again, so only the removed handler can keep the count at
  // 1.
  scene.manager().solverIterations = 3;
  scene.manager().UpdateStep();
  EXPECT_EQ(received.size(), 1u);
}

TEST(QB_SoftBodyManager, MapOriginOffsetShiftsNodesButNotSpawnState) {
  SoftBodyScene scene;
  QB_SoftBody& body = scene.Spawn(Chain(4), glm::vec3(60, 1, 0));
  for (int i = 0; i < 3; ++i) scene.Step();
  const std::vector<Norvane::SoftBodyNode> before = scene.manager().nodes;
  const std::vector<Norvane::SoftBodyLink> links = scene.manager().links();

  // The offset is subtracted, so a node near x = 60 ends near 10. Position and prevPosition shift
  // by the same amount, which leaves the difference between them as it was.
  scene.manager().ApplyMapOriginOffset(glm::vec3(50, 0, 0));
  for (std::size_t i = 0; i < before.size(); ++i) {
    const Norvane::SoftBodyNode& node = scene.manager().nodes[i];
    EXPECT_FLOAT_EQ(node.position.x, before[i].position.x - 50.0f);
    EXPECT_FLOAT_EQ(node.prevPosition.x, before[i].prevPosition.x - 50.0f);
    EXPECT_EQ(node.position.y, before[i].position.y);
    EXPECT_EQ(node.mass, before[i].mass);
  }
  for (std::size_t i = 0; i < links.size(); ++i)
    EXPECT_EQ(scene.manager().links()[i].restLength, links[i].restLength);

  // A later registration rebuilds every body at its unshifted spawn positions.
  scene.Spawn(Chain(3), glm::vec3(0, 0, 5));
  EXPECT_EQ(scene.manager().nodes[0].position, body.Nodes[0].position);
  // The spawn copy still says 60, so the rebuild puts the body there again and not at 10.
  EXPECT_FLOAT_EQ(scene.manager().nodes[0].position.x, 60.0f);
}

TEST(QB_SoftBodyManager, InstanceSecondManagerAndDestruction) {
  SoftBodyScene scene;
  QB_SoftBodyManager* first = &scene.manager();
  EXPECT_EQ(QB_SoftBodyManager::Instance(), first);
  ASSERT_NE(first->vertexCollider(), nullptr);
  engine::GameObject& probe = first->vertexCollider()->gameObject();
  EXPECT_EQ(probe.name(), "VertexCollisionTester");
  EXPECT_EQ(probe.hideFlags(), engine::HideFlags::HideAndDontSave);
  EXPECT_TRUE(first->vertexCollider()->isTrigger());
  EXPECT_FLOAT_EQ(first->vertexCollider()->radius(), 0.15f);

  // A second manager removes its own component, not its object.
  engine::GameObject& other = engine::GameObject::Create("Other");
  other.AddComponent<QB_SoftBodyManager>();
  scene.runtime().Tick(1.0f / 60);
  EXPECT_EQ(other.GetComponent<QB_SoftBodyManager>(), nullptr);
  EXPECT_FALSE(other.IsDestroyed());
  EXPECT_EQ(QB_SoftBodyManager::Instance(), first);

  QB_SoftBody& body = scene.Spawn(Chain(3));
  // Taken while the probe object exists, because the Ref can be tested after the destruction, when
  // the plain reference may no longer be used.
  const engine::Ref<engine::GameObject> probeRef(probe);
  engine::DestroyImmediate(*first);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(QB_SoftBodyManager::Instance(), nullptr);
  // The manager's destruction clears the body's pointer to it, which the body's own destruction on
  // the next line relies on.
  EXPECT_EQ(body.manager(), nullptr);
  engine::DestroyImmediate(body.gameObject());  // finds its manager gone: no crash

  // A later manager is found by Instance.
  auto& third = engine::GameObject::Create("Third").AddComponent<QB_SoftBodyManager>();
  EXPECT_EQ(QB_SoftBodyManager::Instance(), &third);
}

TEST(QB_SoftBodyManager, InstanceTestsFalseOnceItsRuntimeIsGone) {
  {
    // The inner scope ends the scene together with its runtime. Instance is static and can still
    // be called afterwards, so it must not hand out the old manager.
    SoftBodyScene scene;
    ASSERT_NE(QB_SoftBodyManager::Instance(), nullptr);
  }
  EXPECT_EQ(QB_SoftBodyManager::Instance(), nullptr);
}

}  // namespace
