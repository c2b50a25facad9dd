#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using Norvane::QB_SoftBody;
using softbody_test::AddFace;
using softbody_test::SoftBodyScene;

constexpr float kProbeRadius = 0.15f;

/// A box whose top face is the plane y = 0.
engine::BoxCollider& Floor(const glm::vec3& centre = glm::vec3(0, -5, 0), float size = 10.0f) {
  engine::GameObject& floor = engine::GameObject::Create("Floor");
  floor.transform().SetPosition(centre);
  auto& box = floor.AddComponent<engine::BoxCollider>();
  box.SetSize(glm::vec3(size));
  return box;
}

struct Contact {
  float impact;
  glm::vec3 point;
};

/// Faces flat at height `y`: triangles (0,1,2) and, when `twoFaces`, (0,2,3) sharing nodes 0 and 2.
std::shared_ptr<OvTruss> FlatFaces(float y, bool twoFaces) {
  auto truss = OvTruss::CreateAsset();
  truss->nodePosition = {{0, y, 0}, {1, y, 0}, {0.5f, y, 1}, {-0.5f, y, 1}};
  truss->nodeMass = {1, 2, 3, 4};
  AddFace(*truss, 0, 1, 2);
  if (twoFaces) AddFace(*truss, 0, 2, 3);
  return truss;
}

class FaceCollision : public testing::Test {
 protected:
  FaceCollision() { scene.manager().solverIterations = 0; }
  QB_SoftBody& SpawnFaces(float y, bool twoFaces) {
    QB_SoftBody& body = scene.Spawn(FlatFaces(y, twoFaces));
    body.OnCollision.Add([this](float impact, glm::vec3 point) { contacts.push_back({impact, point}); });
    return body;
  }
  Norvane::SoftBodyNode& Node(int i) { return scene.manager().nodes[static_cast<std::size_t>(i)]; }

  SoftBodyScene scene;
  std::vector<Contact> contacts;
};

TEST_F(FaceCollision, PenetratingFacePushesItsNodesOutAndSlowsThem) {
  Floor();
  SpawnFaces(0.05f, false);                      // probe at the face centre overlaps the floor by 0.1
  const glm::vec3 velocity(0.3f, -0.06f, 0.0f);  // displacement over the last step
  for (int i = 0; i < 3; ++i) Node(i).prevPosition = Node(i).position - velocity;
  std::vector<Norvane::SoftBodyNode> before(scene.manager().nodes.begin(), scene.manager().nodes.end());

  scene.manager().UpdateStep();

  const float depth = kProbeRadius - 0.05f;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Node(i).position.y, before[i].position.y + depth / 3.0f, 1e-4f);
    EXPECT_NEAR(Node(i).position.x, before[i].position.x, 1e-5f);
    // v becomes v (1 - friction / 3) plus the push-out.
    const glm::vec3 v = Node(i).position - Node(i).prevPosition;
    EXPECT_NEAR(v.x, velocity.x * (1.0f - 0.2f / 3.0f), 1e-5f);
    EXPECT_NEAR(v.y, velocity.y * (1.0f - 0.2f / 3.0f) + depth / 3.0f, 1e-4f);
  }
  EXPECT_EQ(Node(3).position, before[3].position);  // not in a face
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_NEAR(contacts[0].impact, (1.0f + 2.0f + 3.0f) * glm::length(velocity), 1e-5f);
  const glm::vec3 centre = (before[0].position + before[1].position + before[2].position) / 3.0f;
  EXPECT_NEAR(contacts[0].point.y, centre.y, 1e-6f);
  EXPECT_NEAR(contacts[0].point.z, centre.z, 1e-6f);
}

TEST_F(FaceCollision, FacesSharingANodeEachApplyOnlyTheirOwnShare) {
  Floor();
  SpawnFaces(0.05f, true);
  scene.manager().UpdateStep();
  ASSERT_EQ(contacts.size(), 2u);
  // Resting faces: impact strength 0.
  EXPECT_EQ(contacts[0].impact, 0.0f);
  // Face 1 pushes 0, 1, 2 out by p / 3. Face 2's centre then stands higher by 2p / 9 (two of its
  // nodes moved), so it pushes 0, 2, 3 out by p2 / 3 with p2 = p - 2p / 9.
  const float p = kProbeRadius - 0.05f;
  const float p2 = p - 2.0f * p / 9.0f;
  EXPECT_NEAR(Node(0).position.y, 0.05f + p / 3.0f + p2 / 3.0f, 1e-4f);
  EXPECT_NEAR(Node(1).position.y, 0.05f + p / 3.0f, 1e-4f);
  EXPECT_NEAR(Node(2).position.y, 0.05f + p / 3.0f + p2 / 3.0f, 1e-4f);
  EXPECT_NEAR(Node(3).position.y, 0.05f + p2 / 3.0f, 1e-4f);
  // The pass's sums hold each node's total push-out.
  EXPECT_NEAR(scene.manager().collisionDisplacements()[0].y, p / 3.0f + p2 / 3.0f, 1e-4f);
  EXPECT_NEAR(scene.manager().collisionDisplacements()[3].y, p2 / 3.0f, 1e-4f);
}

TEST_F(FaceCollision, SumsAreResetBetweenPassesAndZeroPassesCollideNothing) {
  Floor();
  SpawnFaces(0.05f, false);
  scene.manager().collisionIterations = 0;
  scene.manager().UpdateStep();
  EXPECT_TRUE(contacts.empty());
  EXPECT_FLOAT_EQ(Node(0).position.y, 0.05f);

  scene.manager().collisionIterations = 2;
  scene.manager().UpdateStep();
  ASSERT_EQ(contacts.size(), 2u);
  // The first pass lifts the face by p / 3, the second by a third of what is left.
  const float p = kProbeRadius - 0.05f;
  const float second = (p - p / 3.0f) / 3.0f;
  EXPECT_NEAR(Node(1).position.y, 0.05f + p / 3.0f + second, 1e-4f);
  EXPECT_NEAR(scene.manager().collisionDisplacements()[1].y, second, 1e-4f);
}

TEST_F(FaceCollision, OnlyTheFirstTwoOverlappingCollidersCount) {
  Floor(glm::vec3(0, -5, 0));
  Floor(glm::vec3(0.2f, -5, 0));
  Floor(glm::vec3(-0.2f, -5, 0));
  SpawnFaces(0.05f, false);
  scene.manager().UpdateStep();
  EXPECT_EQ(contacts.size(), 2u);
}

TEST_F(FaceCollision, FaceClearOfTheWorldAndMaskedLayersDoNothing) {
  engine::BoxCollider& wall = Floor();
  wall.gameObject().SetLayer(5);
  scene.manager().collisionLayers = engine::LayerMask::Everything().Without(3).Without(5);
  SpawnFaces(0.05f, false);
  scene.Spawn(FlatFaces(2.0f, false));  // a second body's node triggers stay out of the mask
  scene.manager().UpdateStep();
  EXPECT_TRUE(contacts.empty());
  EXPECT_FLOAT_EQ(Node(0).position.y, 0.05f);
}

}  // namespace
