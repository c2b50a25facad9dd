#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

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
  constexpr int kSteps = 400;  // 8 s at 0.02 s
  for (int i = 0; i < kSteps; ++i) scene.Step();

  float lowest = 1e9f;
  float fastest = 0.0f;
  for (const Norvane::SoftBodyNode& node : scene.manager().nodes) {
    ASSERT_TRUE(std::isfinite(node.position.x) && std::isfinite(node.position.y) &&
                std::isfinite(node.position.z));
    lowest = std::min(lowest, node.position.y);
    fastest = std::max(fastest, glm::length(node.position - node.prevPosition) / 0.02f);
  }
  EXPECT_GT(collisions, 0);
  EXPECT_GT(lowest, -0.2f);  // held up by the floor
  EXPECT_LT(lowest, 0.5f);   // it did fall
  EXPECT_LT(fastest, 0.5f);  // at rest, metres per second
  EXPECT_LT(car.transform().position().y, 1.5f);
}

}  // namespace
