#include <gtest/gtest.h>

#include <cstring>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "game/authoring/CarTemplateGenerator.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using softbody_test::SoftBodyScene;

struct Outcome {
  std::vector<Norvane::SoftBodyNode> nodes;
  std::vector<float> restLengths;
  int collisions = 0;
  int dents = 0;
  int threads = 0;  // the job system's threads during the run
};

/// The benchmark's densest car lattice (4,500 nodes, its outer faces) dropped onto a floor and a
/// tilted box for 60 steps, with the job system limited to `threads` (0: one per hardware thread).
Outcome DropLattice(int threads) {
  const engine::jobs::JobSystem limit(threads);
  SoftBodyScene scene;  // the manager's team takes the limit at its creation
  engine::GameObject& floor = engine::GameObject::Create("Floor");
  floor.transform().SetPosition(glm::vec3(0, -1, 0));
  floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(30, 2, 30));
  engine::GameObject& ramp = engine::GameObject::Create("Ramp");
  ramp.transform().SetPositionAndRotation(glm::vec3(1, 0, 0), engine::Quat::Euler(0, 0, 20));
  ramp.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(1, 0.6f, 3));

  CarTemplateGenerator generator;
  generator.lengthSegments = 29;
  generator.heightSegments = 9;
  generator.widthSegments = 14;
  generator.defaultNodeMass = 1260.0f / 4500.0f;
  generator.defaultLinkStiffness = 25.0f;
  generator.defaultLinkDamping = 20.0f;
  generator.defaultLinkElastic = 0.08f;
  auto truss = OvTruss::CreateAsset();
  generator.GenerateCarTemplate(truss.get(), CarTemplateGenerator::CarType::Sedan);
  generator.AddOuterFaces(*truss);

  Outcome out;
  out.threads = engine::jobs::JobSystem::ThreadCount();
  Norvane::QB_SoftBody& body = scene.Spawn(truss, glm::vec3(-2.25f, 0.3f, -0.9f));
  body.OnCollision.Add([&out](float, glm::vec3) { ++out.collisions; });
  body.OnDeformation.Add([&out](float) { ++out.dents; });
  for (int step = 0; step < 60; ++step) scene.Step();
  out.nodes = scene.manager().nodes;
  for (const auto& link : scene.manager().links()) out.restLengths.push_back(link.restLength);
  return out;
}

TEST(LargeBodyThreads, OneLargeBodyGivesTheSameNodeBytesOnOneThreadAndOnAll) {
  const Outcome one = DropLattice(1);
  const Outcome all = DropLattice(0);
  ASSERT_EQ(one.threads, 1);
  ASSERT_EQ(one.nodes.size(), 4500u);
  ASSERT_EQ(all.nodes.size(), one.nodes.size());
  EXPECT_GT(one.collisions, 1000);  // the lattice does land on the floor and the box
  EXPECT_EQ(std::memcmp(all.nodes.data(), one.nodes.data(), one.nodes.size() * sizeof(Norvane::SoftBodyNode)), 0);
  ASSERT_EQ(all.restLengths.size(), one.restLengths.size());
  EXPECT_EQ(std::memcmp(all.restLengths.data(), one.restLengths.data(), one.restLengths.size() * sizeof(float)), 0);
  EXPECT_EQ(all.collisions, one.collisions);
  EXPECT_EQ(all.dents, one.dents);
}

}  // namespace
