#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/softbody/TrussFile.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using softbody_test::SoftBodyScene;

TEST(LatticeDrop, DemoCarFallsOntoAFloorAndComesToRest) {
  const std::filesystem::path file = testing_support::ContentDir() / "trusses" / "democar.truss.json";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no demo car truss at " << file;
  SoftBodyScene scene;
  const auto truss = LoadTrussFile(file);
  ASSERT_NE(truss, nullptr);

  engine::GameObject& floor = engine::GameObject::Create("Floor");
  floor.transform().SetPosition(glm::vec3(0, -1, 0));
  floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(40, 2, 40));  // top at y = 0
  Norvane::QB_SoftBody& car = scene.Spawn(truss, glm::vec3(0, 1, 0));

  int collisions = 0;
  car.OnCollision.Add([&](float, glm::vec3) { ++collisions; });
  // 8 s at 0.02 s: settled after 6 s, then watched for 2 s.
  for (int i = 0; i < 300; ++i) scene.Step();
  const std::vector<Norvane::SoftBodyNode> settled = scene.manager().nodes;
  for (int i = 0; i < 100; ++i) scene.Step();

  float lowest = 1e9f;
  float sink = 0.0f;
  float slide = 0.0f;
  glm::vec3 centroidMove(0.0f);
  for (std::size_t i = 0; i < settled.size(); ++i) {
    const glm::vec3 p = scene.manager().nodes[i].position;
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "node " << i;
    lowest = std::min(lowest, p.y);
    const glm::vec3 move = p - settled[i].position;
    sink = std::max(sink, std::abs(move.y));
    slide = std::max(slide, glm::length(glm::vec3(move.x, 0.0f, move.z)));
    centroidMove += move / static_cast<float>(settled.size());
  }
  EXPECT_GT(collisions, 0);
  EXPECT_GT(lowest, -0.15f);  // held up by the floor (a face sinks at most the probe radius)
  EXPECT_LT(lowest, 0.5f);    // it did fall
  EXPECT_LT(car.transform().position().y, 1.5f);
  // At rest: no node rises or sinks any more and the body stays where it is. The contact jitter of
  // the face collision turns the body about the vertical very slowly (well under 1 cm/s at the
  // rim at the default friction), which the slide bound allows.
  EXPECT_LT(sink, 0.001f);
  EXPECT_LT(glm::length(centroidMove), 0.002f);
  EXPECT_LT(slide, 0.03f);
}

}  // namespace
