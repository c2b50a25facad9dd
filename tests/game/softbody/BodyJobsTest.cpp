#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using Norvane::QB_SoftBody;
using softbody_test::AddFace;
using softbody_test::AddLink;
using softbody_test::SoftBodyScene;

/// A unit cube: 8 corners, a link between every pair, two faces per side.
std::shared_ptr<OvTruss> Cube() {
  auto truss = OvTruss::CreateAsset();
  for (int i = 0; i < 8; ++i) {
    truss->nodePosition.emplace_back(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                                     static_cast<float>((i >> 2) & 1));
    truss->nodeMass.push_back(1.0f + 0.25f * static_cast<float>(i));
  }
  for (int a = 0; a < 8; ++a) {
    for (int b = a + 1; b < 8; ++b) {
      AddLink(*truss, a, b, glm::distance(truss->nodePosition[a], truss->nodePosition[b]), 20.0f, 1.0f,
              0.02f);
    }
  }
  const int sides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& s : sides) {
    AddFace(*truss, s[0], s[1], s[2]);
    AddFace(*truss, s[0], s[2], s[3]);
  }
  return truss;
}

struct Outcome {
  std::vector<Norvane::SoftBodyNode> nodes;
  std::vector<float> restLengths;
  std::vector<std::string> events;  // in the order they were raised
};

Outcome Simulate(bool parallelBodies) {
  SoftBodyScene scene;
  scene.manager().parallelBodies = parallelBodies;
  engine::GameObject& floor = engine::GameObject::Create("Floor");
  floor.transform().SetPosition(glm::vec3(0, -1, 0));
  floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(30, 2, 30));
  engine::GameObject& ramp = engine::GameObject::Create("Ramp");
  ramp.transform().SetPositionAndRotation(glm::vec3(4, 0, 0), engine::Quat::Euler(0, 0, 30));
  ramp.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(2, 1, 4));

  Outcome out;
  const auto truss = Cube();
  for (int b = 0; b < 4; ++b) {
    const glm::vec3 spawn(1.3f * static_cast<float>(b), 0.5f + 0.4f * static_cast<float>(b),
                          0.1f * static_cast<float>(b));
    QB_SoftBody& body = scene.Spawn(truss, spawn, {}, glm::quat(1, 0, 0, 0), "Cube" + std::to_string(b));
    body.OnCollision.Add([&out, b](float impact, glm::vec3 point) {
      out.events.push_back(fmt::format("{} hit {:a} ({:a} {:a} {:a})", b, impact, point.x, point.y, point.z));
    });
    body.OnDeformation.Add(
        [&out, b](float mean) { out.events.push_back(fmt::format("{} dent {:a}", b, mean)); });
  }
  for (int step = 0; step < 120; ++step) scene.Step();
  out.nodes = scene.manager().nodes;
  for (const auto& link : scene.manager().links()) out.restLengths.push_back(link.restLength);
  return out;
}

TEST(BodyJobs, PerBodyJobsGiveBitIdenticalNodesAndTheSameEventsInOrder) {
  const Outcome sequential = Simulate(false);
  const Outcome parallel = Simulate(true);
  ASSERT_EQ(sequential.nodes.size(), 32u);
  ASSERT_EQ(parallel.nodes.size(), sequential.nodes.size());
  EXPECT_EQ(std::memcmp(parallel.nodes.data(), sequential.nodes.data(),
                        sequential.nodes.size() * sizeof(Norvane::SoftBodyNode)),
            0);
  EXPECT_EQ(std::memcmp(parallel.restLengths.data(), sequential.restLengths.data(),
                        sequential.restLengths.size() * sizeof(float)),
            0);
  EXPECT_GT(sequential.events.size(), 100u);  // the scene does collide and dent
  EXPECT_EQ(parallel.events, sequential.events);
}

}  // namespace
