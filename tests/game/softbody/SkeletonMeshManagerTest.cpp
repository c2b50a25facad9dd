#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/softbody/QB_SoftBody.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using Norvane::QB_SoftBody;

/// A square of four nodes with two faces.
std::shared_ptr<OvTruss> SquareTruss() {
  auto truss = softbody_test::LineTruss(4);
  truss->nodePosition = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
  softbody_test::AddFace(*truss, 0, 1, 2);
  softbody_test::AddFace(*truss, 1, 3, 2);
  return truss;
}

TEST(SkeletonMeshManagerTest, TheStepRebuildsTheSkeletonOnlyWhileItsRendererIsEnabled) {
  softbody_test::SoftBodyScene scene;
  const QB_SoftBody& first =
      scene.Spawn(SquareTruss(), glm::vec3(0, 5, 0), {}, glm::quat(1, 0, 0, 0), "First");
  const QB_SoftBody& second =
      scene.Spawn(SquareTruss(), glm::vec3(3, 5, 0), {}, glm::quat(1, 0, 0, 0), "Second");

  // The driver's object: a filter showing the manager's mesh, the renderer off at start.
  engine::GameObject& view = engine::GameObject::Create("SkeletonView");
  auto& filter = view.AddComponent<engine::MeshFilter>();
  auto& renderer = view.AddComponent<engine::MeshRenderer>();
  const std::shared_ptr<engine::Mesh> mesh = scene.manager().CreateMesh(renderer);
  filter.SetSharedMesh(mesh);
  renderer.SetEnabled(false);

  const auto version = mesh->version();
  scene.Step();
  EXPECT_EQ(mesh->version(), version) << "hidden: not touched";

  engine::LogCapture log;
  renderer.SetEnabled(true);
  for (int step = 0; step < 3; ++step) {
    scene.Step();  // the bodies fall: the integration moves the nodes after the rebuild
    // A soft-body step alone (no links, nothing to hit) leaves the nodes where they are and
    // rebuilds the skeleton from them.
    scene.manager().UpdateStep();
    ASSERT_EQ(mesh->vertexCount(), 12);
    const auto& nodes = scene.manager().nodes;
    const int faces[4][3] = {{0, 1, 2}, {1, 3, 2}, {4, 5, 6}, {5, 7, 6}};
    for (int t = 0; t < 4; ++t) {
      for (int k = 0; k < 3; ++k) EXPECT_EQ(mesh->vertices()[3 * t + k], nodes[faces[t][k]].position);
    }
  }
  EXPECT_LT(mesh->vertices()[0].y, 5.0f) << "the bodies fall and the skeleton follows";
  EXPECT_EQ(second.startNodeIndex, 4);
  EXPECT_EQ(first.startNodeIndex, 0);
  EXPECT_EQ(mesh->colors().size(), 12u);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Replace Mesh"), 1u);

  renderer.SetEnabled(false);
  const auto shown = mesh->vertices();
  scene.Step();
  EXPECT_EQ(mesh->vertices(), shown) << "hidden again: keeps its last content";
}

}  // namespace
