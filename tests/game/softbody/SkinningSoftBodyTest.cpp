#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodySkinning.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using Norvane::QB_SoftBody;
using Norvane::QB_SoftBodySkinning;
using Norvane::QB_SoftBodySkinningManager;

constexpr float kFrame = 1.0f / 60.0f;

TEST(SkinningSoftBodyTest, AMeshWithoutLinkSetsFollowsAllNodesOfItsBody) {
  softbody_test::SoftBodyScene scene;
  auto& skinning = engine::GameObject::Create("Skinning").AddComponent<QB_SoftBodySkinningManager>();
  skinning.updateFrequency = 1;

  auto truss = softbody_test::LineTruss(4);
  truss->nodePosition = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0.5f, 3}};
  const std::vector<glm::vec3> vertices{{0.5f, 0.2f, 0.1f}, {1.5f, 0.0f, 0.3f}, {0.1f, 0.9f, 2.0f}};
  auto source = engine::Mesh::Create("Panel");
  source->SetVertices(vertices);
  source->SetTriangles(std::vector<int>{0, 1, 2});

  const glm::vec3 spawn(10.0f, 2.0f, -4.0f);
  engine::GameObject* meshObject = nullptr;
  QB_SoftBody& body = scene.Spawn(truss, spawn, [&](QB_SoftBody& b) {
    meshObject = &engine::GameObject::Create("Panel");
    meshObject->transform().SetParent(&b.transform(), false);
    meshObject->AddComponent<engine::MeshFilter>().SetSharedMesh(source);
    b.meshes.emplace_back(meshObject->AddComponent<QB_SoftBodySkinning>());
  });

  // Registered during the build with every node transform, and a pass under way.
  ASSERT_EQ(skinning.references().size(), 1u);
  const auto& driving = skinning.references()[0].nodes;
  ASSERT_EQ(driving.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(driving[i].get(), body.nodeBinds[i].get()) << "node " << i;
  EXPECT_TRUE(skinning.jobsInProgress());

  const auto expectWorld = [&](const glm::vec3& offset, const char* what) {
    const engine::Mesh& shown = *meshObject->GetComponent<engine::MeshFilter>()->sharedMesh();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const glm::vec3 world = meshObject->transform().TransformPoint(shown.vertices()[i]);
      EXPECT_NEAR(glm::length(world - (vertices[i] + offset)), 0.0f, 1e-4f) << what << ", vertex " << i;
    }
  };
  const auto skinTwice = [&] {
    for (int frame = 0; frame < 2; ++frame) {
      skinning.CompleteAllJobs();
      scene.runtime().Tick(kFrame);
    }
  };

  // A step puts the node transforms on the nodes, then moves the body (and with it its children)
  // to the nodes' centroid and frame; a second step finds the body there already, so the node
  // transforms stay on the nodes. The skinned vertices then stand where the nodes hold them, while
  // the mesh object has moved and turned with the body.
  const auto settle = [&] {
    scene.manager().UpdateStep();
    scene.manager().UpdateStep();
  };
  settle();
  skinTwice();
  expectWorld(spawn, "at the spawn position");
  EXPECT_NE(meshObject->transform().position(), spawn);

  const glm::vec3 d(0.0f, -0.75f, 1.25f);
  for (int i = 0; i < 4; ++i) scene.manager().nodes[body.startNodeIndex + i].position += d;
  settle();
  skinTwice();
  expectWorld(spawn + d, "after the nodes moved");
}

}  // namespace
