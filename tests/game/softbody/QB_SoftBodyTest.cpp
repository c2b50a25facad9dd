/*
 * Checks what a soft body builds from its truss and how its transforms follow the simulation.
 * Spawning copies nodes, links and faces, creates a child object per node, hands these to the
 * skinned meshes and registers the body with the scene's manager; a truss that cannot be used is
 * logged and the body stays unregistered. The manager then moves its own copy of the nodes, and
 * UpdateTransforms puts the node objects on them before it moves the body to their centroid. Tests
 * that need other settings pass Spawn a callback, whose changes are in place when the body is
 * built.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/SphereCollider.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodySkinning.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using Norvane::QB_SoftBody;
using softbody_test::AddFace;
using softbody_test::AddLink;
using softbody_test::SoftBodyScene;

// Compares component by component, so the tolerance bounds the error on each axis and not the
// distance between the points.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

/// Same rotation (q and -q are the same turn).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  // For unit quaternions the dot product is 1 for equal values and -1 for q and -q, so its
  // absolute value is 1 in both cases and smaller for different turns.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

/// A small box-like truss: four nodes at distinct heights, two links and two faces.
std::shared_ptr<OvTruss> QuadTruss() {
  auto truss = OvTruss::CreateAsset();
  // The centroid is (0.5, 0.375, 0.5), off the line through nodes 0 and 2, so the global frame
  // built from these three points is not degenerate.
  truss->nodePosition = {{0, 0, 0}, {1, 0, 0}, {1, 0.5f, 1}, {0, 1, 1}};
  // The masses all differ, so one copied to the wrong node shows up.
  truss->nodeMass = {1, 2, 3, 4};
  AddLink(*truss, 0, 1, 1.0f, 20.0f, 5.0f, 0.02f);
  AddLink(*truss, 1, 2, 1.2f, 30.0f, 0.5f, 0.1f);
  AddFace(*truss, 0, 1, 2);
  AddFace(*truss, 0, 2, 3);
  return truss;
}

TEST(QB_SoftBody, BuildPlacesSpawnNodesAtTrussPlusSpawnPositionUnrotated) {
  SoftBodyScene scene;
  const auto truss = QuadTruss();
  const glm::vec3 spawn(10, 2, 5);
  // Spawned with a turn of 90 degrees about y to show that it reaches neither the node positions
  // nor the body's transform: node 1 lands at (11, 2, 5), the plain sum of (1, 0, 0) and (10, 2,
  // 5).
  QB_SoftBody& body = scene.Spawn(truss, spawn, {}, engine::Quat::Euler(0, 90, 0));

  ASSERT_EQ(body.Nodes.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    ExpectNear(body.Nodes[i].position, truss->nodePosition[i] + spawn);
    EXPECT_EQ(body.Nodes[i].prevPosition, body.Nodes[i].position);
    EXPECT_EQ(body.Nodes[i].mass, truss->nodeMass[i]);
  }
  // The body stands at its spawn position with the identity rotation until the first step.
  ExpectNear(body.transform().position(), spawn);
  ExpectSameRotation(body.transform().rotation(), engine::Quat::identity);
  EXPECT_TRUE(body.gameObject().activeSelf());

  // Node objects: named by index, children of the body, on layer 3 with a trigger sphere of 0.1.
  ASSERT_EQ(body.nodeBinds.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    engine::Transform* bind = body.nodeBinds[i].get();
    ASSERT_NE(bind, nullptr);
    EXPECT_EQ(bind->gameObject().name(), std::to_string(i));
    EXPECT_EQ(bind->parent(), &body.transform());
    EXPECT_EQ(bind->gameObject().layer(), 3);
    // The child still sits on its node because the body stands at its spawn point. Once an update
    // moves the body to the centroid, its children are shifted along with it.
    ExpectNear(bind->position(), truss->nodePosition[i] + spawn);
    const auto* sphere = bind->gameObject().GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_FLOAT_EQ(sphere->radius(), 0.1f);
  }

  // Registered: the manager holds the spawn state.
  EXPECT_EQ(body.manager(), &scene.manager());
  EXPECT_EQ(scene.manager().softBodiesCount(), 1);
  ASSERT_EQ(scene.manager().nodes.size(), 4u);
  EXPECT_EQ(scene.manager().nodes[3].position, body.Nodes[3].position);
}

TEST(QB_SoftBody, BuildCopiesLinksWithStiffnessModifierAndFaces) {
  SoftBodyScene scene;
  auto truss = QuadTruss();
  // 1000 times the default modifier gives 2000, while damping and plasticity threshold are copied
  // unscaled.
  truss->linkStiffness[0] = 1000.0f;
  QB_SoftBody& body = scene.Spawn(truss);
  ASSERT_EQ(body.Links.size(), 2u);
  const Norvane::SoftBodyLink& link = body.Links[0];
  EXPECT_EQ(link.nodeA, 0);
  EXPECT_EQ(link.nodeB, 1);
  EXPECT_EQ(link.restLength, 1.0f);
  EXPECT_EQ(link.stiffness, 2000.0f);  // default modifier 2
  EXPECT_EQ(link.damping, 5.0f);
  EXPECT_EQ(link.plasticityThreshold, 0.02f);
  EXPECT_EQ(body.Links[1].index, 1);
  ASSERT_EQ(body.Triangles.size(), 2u);
  EXPECT_EQ(body.Triangles[1].nodeA, 0);
  EXPECT_EQ(body.Triangles[1].nodeB, 2);
  EXPECT_EQ(body.Triangles[1].nodeC, 3);

  // The callback sets the modifier before the links are copied, so link 1 gets 30 x 0.5 = 15.
  QB_SoftBody& soft =
      scene.Spawn(QuadTruss(), glm::vec3(0), [](QB_SoftBody& b) { b.stiffnessModifier = 0.5f; });
  EXPECT_EQ(soft.Links[1].stiffness, 15.0f);
}

TEST(QB_SoftBody, BuildFrameFollowsTheNodesAndDegeneratesToIdentity) {
  // forward towards the centroid (+z), the node off to +x: up is +x.
  const glm::quat q = QB_SoftBody::BuildFrame({0, 0, 1}, {1, 0, 0}, {0, 0, 0});
  // The frame turns +z into its forward direction and +y into its up direction, so rotating these
  // two axes reads both back.
  ExpectNear(q * glm::vec3(0, 0, 1), {0, 0, 1});
  ExpectNear(q * glm::vec3(0, 1, 0), {1, 0, 0});
  // Node, base and centroid in one point: zero forward, the look rotation's identity.
  ExpectSameRotation(QB_SoftBody::BuildFrame({2, 2, 2}, {2, 2, 2}, {2, 2, 2}), engine::Quat::identity);
}

TEST(QB_SoftBody, NodeSetFramesUseTheFarthestPartnerOthersTheGlobalFrame) {
  SoftBodyScene scene;
  auto truss = QuadTruss();
  // "Empty" is not selected below, and "Missing", which is selected, does not exist in the truss;
  // neither may add an entry to the lookups.
  truss->nodesSet = {{"Wheel", {1}}, {"Empty", {}}};

  QB_SoftBody& plain = scene.Spawn(truss, glm::vec3(0), [](QB_SoftBody& b) { b.useNodeSets = false; });
  // With node sets switched off both lookups are null. Switched on with nothing selected, the set
  // lookup exists but is empty, so a user of it has to test the pointer first.
  EXPECT_EQ(plain.nodeSetsLookup(), nullptr);
  EXPECT_EQ(plain.nodeSetToSecondNode(), nullptr);

  QB_SoftBody& none = scene.Spawn(truss);  // node sets on, none selected
  ASSERT_NE(none.nodeSetsLookup(), nullptr);
  EXPECT_TRUE(none.nodeSetsLookup()->empty());
  for (int i = 1; i < 4; ++i)
    ExpectSameRotation(none.nodeBinds[i]->rotation(), none.nodeBinds[0]->rotation());

  QB_SoftBody& body = scene.Spawn(truss, glm::vec3(0), [](QB_SoftBody& b) {
    b.selectedNodeSets = {"Missing", "Wheel"};
  });
  // Node 1 at (1,0,0): node 3 at (0,1,1) is the farthest (sqrt 3).
  ASSERT_EQ(body.nodeSetToSecondNode()->size(), 1u);
  // From node 1 it is 1 to node 0, about 1.118 to node 2 and about 1.732 to node 3.
  EXPECT_EQ(body.nodeSetToSecondNode()->at(1), 3);

  // The build's frames: node 1 from its partner, every other node the global frame (nodes 0, 2).
  glm::vec3 centroid(0.0f);
  for (const glm::vec3& p : truss->nodePosition) centroid += p;
  centroid /= 4.0f;
  const auto& p = truss->nodePosition;
  // The body spawns at the origin, so truss positions can stand in for world positions. The
  // arguments are the centroid, the node and its partner, in that order.
  const glm::quat global = QB_SoftBody::BuildFrame(centroid, p[0], p[2]);
  ExpectSameRotation(body.nodeBinds[0]->rotation(), global);
  ExpectSameRotation(body.nodeBinds[1]->rotation(), QB_SoftBody::BuildFrame(centroid, p[1], p[3]));
  ExpectSameRotation(body.nodeBinds[2]->rotation(), global);
  // Node 3 is the partner of node 1, which does not make it a member of the set, so it keeps the
  // global frame.
  ExpectSameRotation(body.nodeBinds[3]->rotation(), global);
}

TEST(QB_SoftBody, UpdateTransformsPlacesBodyAtTheNodeCentroidWithTheGlobalFrame) {
  SoftBodyScene scene;
  const auto truss = QuadTruss();
  QB_SoftBody& body = scene.Spawn(truss, glm::vec3(3, 4, 5));
  for (int step = 0; step < 5; ++step) scene.Step();
  scene.manager().UpdateStep();  // the body follows the nodes as they stand now
  const auto& nodes = scene.manager().nodes;
  glm::vec3 mean(0.0f);
  // The node array is shared by the manager's bodies, so a body's nodes are addressed from its
  // startNodeIndex.
  for (int i = 0; i < 4; ++i) mean += nodes[body.startNodeIndex + i].position;
  mean /= 4.0f;
  ExpectNear(body.transform().position(), mean, 1e-5f);
  ExpectSameRotation(body.transform().rotation(),
                     QB_SoftBody::BuildFrame(mean, nodes[body.startNodeIndex].position,
                                             nodes[body.startNodeIndex + 2].position));
  // 4.375 is the spawn height 4 plus the mean node height, (0 + 0 + 0.5 + 1) / 4 = 0.375.
  EXPECT_LT(mean.y, 4.375f);  // below the spawn centroid: it fell
  // The node transforms were placed on the nodes, then carried along by the body's own move.
  const glm::vec3 carried = body.nodeBinds[0]->position() - nodes[body.startNodeIndex].position;
  EXPECT_GT(glm::length(carried), 0.0f);
}

/// The node transforms' poses as the world setters give them: a copy of the body's hierarchy
/// whose node copies get their world positions, then their world rotations, then the body copy
/// its world pose.
struct MirroredUpdate {
  std::vector<glm::vec3> localPositions;
  std::vector<glm::quat> localRotations;
  glm::vec3 bodyPosition{0.0f};
  glm::quat bodyRotation{1, 0, 0, 0};

  // Has to run before the body's own UpdateTransforms, because it starts from the poses the body
  // and its nodes have at that moment, just as that call does.
  explicit MirroredUpdate(const QB_SoftBody& body) {
    const engine::Transform& source = body.transform();
    engine::Transform& copy = engine::GameObject::Create("Mirror").transform();
    // Under the same parent the copy has the same ancestors, so conversions between world and
    // local space use equal values and the results can be compared for exact equality.
    copy.SetParent(source.parent(), false);
    copy.SetLocalScale(source.localScale());
    copy.SetLocalPositionAndRotation(source.localPosition(), source.localRotation());
    std::vector<engine::Transform*> nodes;
    for (const auto& bind : body.nodeBinds) {
      engine::Transform& node = engine::GameObject::Create("MirrorNode").transform();
      node.SetParent(&copy, false);
      node.SetLocalPositionAndRotation(bind->localPosition(), bind->localRotation());
      nodes.push_back(&node);
    }
    const auto& simulated = body.manager()->nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i)
      nodes[i]->SetPosition(simulated[static_cast<std::size_t>(body.startNodeIndex) + i].position);
    glm::vec3 centroid(0.0f);
    // Sums the positions read back from the transforms, not the simulated ones. The trip through
    // local space may round them, and the comparison is exact.
    for (const engine::Transform* node : nodes) centroid += node->position();
    centroid /= static_cast<float>(nodes.size());
    const glm::quat global = QB_SoftBody::BuildFrame(centroid, nodes[0]->position(), nodes[2]->position());
    // Rotations wait until every position is set, since a frame depends on the centroid and on the
    // partner's new position.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const auto* partners = body.nodeSetToSecondNode();
      const auto partner = partners ? partners->find(static_cast<int>(i)) : decltype(partners->end()){};
      // partners is null when node sets are off. The iterator is then a value-initialized one that
      // must not be compared with end(), so the pointer is tested first.
      nodes[i]->SetRotation(
          partners && partner != partners->end()
              ? QB_SoftBody::BuildFrame(centroid, nodes[i]->position(),
                                        nodes[static_cast<std::size_t>(partner->second)]->position())
              : global);
    }
    // The copy moves last, which carries its nodes along in world space. That is why the nodes are
    // compared by local pose and the body by world pose.
    copy.SetPositionAndRotation(centroid, global);
    for (const engine::Transform* node : nodes) {
      localPositions.push_back(node->localPosition());
      localRotations.push_back(node->localRotation());
    }
    bodyPosition = copy.position();
    bodyRotation = copy.rotation();
  }
};

TEST(QB_SoftBody, UpdateTransformsGivesExactlyThePosesOfTheWorldSetters) {
  SoftBodyScene scene;
  auto truss = QuadTruss();
  truss->nodesSet = {{"Wheel", {1}}};
  // The body under a turned, scaled parent, as a car under a map root.
  engine::Transform& root = engine::GameObject::Create("Map").transform();
  // A turned and shifted root makes local and world poses differ, so a mix-up of the two spaces
  // would show.
  root.SetPositionAndRotation({10, -2, 7}, glm::angleAxis(0.4f, glm::normalize(glm::vec3(0.2f, 1, 0.1f))));
  root.SetLocalScale({1.0f, 1.0f, 1.0f});
  QB_SoftBody& body = scene.Spawn(truss, glm::vec3(3, 4, 5), [&](QB_SoftBody& b) {
    b.selectedNodeSets = {"Wheel"};
    b.transform().SetParent(&root);
  });
  for (int step = 0; step < 6; ++step) {
    scene.Step();
    const MirroredUpdate expected(body);
    body.UpdateTransforms();
    for (std::size_t i = 0; i < body.nodeBinds.size(); ++i) {
      EXPECT_EQ(body.nodeBinds[i]->localPosition(), expected.localPositions[i]) << step << " node " << i;
      EXPECT_EQ(body.nodeBinds[i]->localRotation(), expected.localRotations[i]) << step << " node " << i;
    }
    EXPECT_EQ(body.transform().position(), expected.bodyPosition) << step;
    EXPECT_EQ(body.transform().rotation(), expected.bodyRotation) << step;
  }
  // A node object moved under another parent is still placed on its node.
  engine::Transform& holder = engine::GameObject::Create("Holder").transform();
  holder.SetPosition({1, 2, 3});
  body.nodeBinds[3]->SetParent(&holder);
  scene.Step();
  body.UpdateTransforms();
  // Node 3 is no longer a child of the body, so the body's move does not carry it off the
  // simulated node. The wider tolerance allows for rounding in the conversion through the other
  // parent.
  ExpectNear(body.nodeBinds[3]->position(),
             scene.manager().nodes[static_cast<std::size_t>(body.startNodeIndex) + 3].position, 1e-4f);
}

TEST(QB_SoftBody, SkinnedMeshesGetAllNodesOrTheEndsOfTheirLinkSets) {
  SoftBodyScene scene;
  auto truss = QuadTruss();
  truss->linksSet = {{"Side", {0, 1}}};  // links 0-1 and 1-2 share node 1
  // The mesh objects are created inside the callback, since they need the body as parent and must
  // be in its mesh list before it is built. These pointers bring them out for the checks.
  engine::GameObject* whole = nullptr;
  engine::GameObject* side = nullptr;
  QB_SoftBody& body = scene.Spawn(truss, glm::vec3(1, 0, 0), [&](QB_SoftBody& b) {
    whole = &engine::GameObject::Create("Whole");
    side = &engine::GameObject::Create("Side");
    whole->transform().SetParent(&b.transform());
    side->transform().SetParent(&b.transform());
    b.meshes.emplace_back(whole->AddComponent<Norvane::QB_SoftBodySkinning>());
    auto& sideMesh = side->AddComponent<Norvane::QB_SoftBodySkinning>();
    // A set name the truss does not have adds no nodes.
    sideMesh.skinningLinks = {"Side", "NoSuchSet"};
    b.meshes.emplace_back(sideMesh);
  });
  // This mesh names no link sets, so it gets every node object in index order.
  const auto& all = whole->GetComponent<Norvane::QB_SoftBodySkinning>()->drivingNodes();
  ASSERT_EQ(all.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(all[i], body.nodeBinds[i].get());
  const auto& ends = side->GetComponent<Norvane::QB_SoftBodySkinning>()->drivingNodes();
  // The ends are listed link by link without merging: links 0-1 and 1-2 give 0, 1, 1, 2, so the
  // shared node appears twice.
  const std::vector<engine::Transform*> expected{body.nodeBinds[0].get(), body.nodeBinds[1].get(),
                                                 body.nodeBinds[1].get(), body.nodeBinds[2].get()};
  EXPECT_EQ(ends, expected);
}

TEST(QB_SoftBody, UnusableTrussIsReportedAndNotBuilt) {
  SoftBodyScene scene;
  // The capture has to exist before the spawns, because the errors are logged while they run.
  engine::LogCapture log;
  // Three kinds of unusable input: two nodes leave no node 2 for the global frame, the link to
  // node 7 points past index 2, the last one in a three-node truss, and the third body has no
  // truss at all.
  auto twoNodes = softbody_test::LineTruss(2);
  auto badLink = softbody_test::LineTruss(3);
  AddLink(*badLink, 0, 7, 1.0f, 1.0f, 0.0f, 1.0f);
  QB_SoftBody& a = scene.Spawn(twoNodes, glm::vec3(0), {}, engine::Quat::identity, "Short");
  QB_SoftBody& b = scene.Spawn(badLink, glm::vec3(0), {}, engine::Quat::identity, "Broken");
  QB_SoftBody& c = scene.Spawn(nullptr, glm::vec3(0), {}, engine::Quat::identity, "Empty");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains("Soft body \"Broken\""));
  // Rejection ends the build but not the object: it stays active, without node objects, and the
  // manager does not count it.
  for (QB_SoftBody* body : {&a, &b, &c}) {
    EXPECT_TRUE(body->nodeBinds.empty());
    EXPECT_TRUE(body->gameObject().activeSelf());
  }
  EXPECT_EQ(scene.manager().softBodiesCount(), 0);
}

}  // namespace
