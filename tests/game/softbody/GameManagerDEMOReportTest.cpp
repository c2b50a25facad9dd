// The run report figures the demo scene's acceptance reads: per body the centroid height above the
// lowest node along the body's own up axis, the rest-length change by node set, and the end speed
// between the ends of the last two fixed steps.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/softbody/SoftBodyRunStats.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using softbody_test::AddLink;
using softbody_test::SoftBodyScene;

/// A 2 x 1 x 1 box of eight nodes (height 1, centroid 0.5 above its floor), its twelve edges as
/// links and the node sets "Front" (x = 0) and "Back" (x = 2).
std::shared_ptr<OvTruss> BoxTruss() {
  auto truss = OvTruss::CreateAsset();
  for (int i = 0; i < 8; ++i) {
    truss->nodePosition.emplace_back(2.0f * static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                                     static_cast<float>((i >> 2) & 1));
    truss->nodeMass.push_back(1.0f);
  }
  for (int a = 0; a < 8; ++a) {
    for (const int bit : {1, 2, 4}) {  // each edge once, from its lower corner
      const int b = a | bit;
      if (b != a)
        AddLink(*truss, a, b, glm::distance(truss->nodePosition[a], truss->nodePosition[b]), 1, 0, 0.05f);
    }
  }
  truss->nodesSet = {{"Front", {0, 2, 4, 6}}, {"Back", {1, 3, 5, 7}}, {"Front", {0}}};
  return truss;
}

const nlohmann::json& BodyEntry(SoftBodyScene& scene, nlohmann::json& report) {
  report = nlohmann::json();
  scene.runtime().WriteReport(report);
  return report.at("softBodies").at("perBody").at(0);
}

TEST(GameManagerDEMOReport, CentroidHeightFollowsTheBodysOwnUpAxis) {
  SoftBodyScene scene;
  auto& body = scene.Spawn(BoxTruss(), glm::vec3(5, 1, 0));
  nlohmann::json report;
  {
    const nlohmann::json& entry = BodyEntry(scene, report);
    EXPECT_EQ(entry["name"], "Body");
    EXPECT_FLOAT_EQ(entry["height"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(entry["unloadedCentroidHeight"].get<float>(), 0.5f);
    EXPECT_NEAR(entry["restingCentroidHeight"].get<float>(), 0.5f, 1e-5f);
    EXPECT_NEAR(entry["centroidDropFraction"].get<float>(), 0.0f, 1e-5f);
  }

  struct Case {
    const char* what;
    glm::quat turn;
    float squash;  // the top layer moved down by this
    float drop;    // expected centroid drop as a fraction of the height
  };
  const Case cases[] = {
      {"tipped 35 degrees about z, not squashed", glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 0, 1)),
       0.0f, 0.0f},
      {"lying on its side, not squashed", glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)), 0.0f,
       0.0f},
      {"upright, top layer 0.2 lower", glm::quat(1, 0, 0, 0), 0.2f, 0.1f},
      {"tipped 20 degrees, top layer 0.2 lower", glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)),
       0.2f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t i = 0; i < body.Nodes.size(); ++i) {
      glm::vec3 local = body.Nodes[i].position - glm::vec3(5, 1, 0);
      if (local.y > 0.5f) local.y -= c.squash;
      scene.manager().nodes[i].position = glm::vec3(-3, 2, 4) + c.turn * local;
    }
    const nlohmann::json& entry = BodyEntry(scene, report);
    EXPECT_NEAR(entry["centroidDropFraction"].get<float>(), c.drop, 1e-4f);
    EXPECT_FLOAT_EQ(entry["unloadedCentroidHeight"].get<float>(), 0.5f);
  }
}

TEST(GameManagerDEMOReport, RestLengthChangeIsReportedPerNodeSet) {
  SoftBodyScene scene;
  auto& body = scene.Spawn(BoxTruss(), glm::vec3(0, 1, 0));
  ASSERT_EQ(body.Links.size(), 12u);
  // Dents, written straight into the manager's links (the report compares them with the body's
  // spawn links): the two links along x at the bottom, each touching a Front and a Back node, 0.1
  // shorter; one link within the Front plane (0-2) 0.4 shorter.
  auto& links = const_cast<std::vector<Norvane::SoftBodyLink>&>(scene.manager().links());
  for (Norvane::SoftBodyLink& link : links) {
    const int a = link.nodeA, b = link.nodeB;
    if ((a == 0 && b == 1) || (a == 4 && b == 5)) link.restLength -= 0.1f;
    if (a == 0 && b == 2) link.restLength -= 0.4f;
  }
  nlohmann::json report;
  const nlohmann::json& sets = BodyEntry(scene, report).at("restLengthChangeByNodeSet");
  ASSERT_TRUE(sets.contains("Front") && sets.contains("Back"));
  // Front: the 8 links with an end at x = 0 (4 along x, 4 in its plane); the first set of a name
  // counts, the later "Front" is not added.
  EXPECT_EQ(sets["Front"]["links"], 8);
  EXPECT_NEAR(sets["Front"]["max"].get<float>(), 0.4f, 1e-5f);
  EXPECT_NEAR(sets["Front"]["mean"].get<double>(), 0.6 / 8.0, 1e-5);
  EXPECT_EQ(sets["Back"]["links"], 8);
  EXPECT_NEAR(sets["Back"]["mean"].get<double>(), 0.2 / 8.0, 1e-5);
  EXPECT_NEAR(report["softBodies"]["restLengthChange"]["max"].get<float>(), 0.4f, 1e-5f);
}

TEST(GameManagerDEMOReport, EndSpeedIsTheMoveBetweenTheLastTwoStepEnds) {
  SoftBodyScene scene;
  engine::GameObject& floor = engine::GameObject::Create("Floor");
  floor.transform().SetPosition(glm::vec3(0, -1, 0));
  floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(20, 2, 20));
  // A triangle lying on the floor: one face, three links.
  auto truss = OvTruss::CreateAsset();
  truss->nodePosition = {{0, 0, 0}, {1, 0, 0}, {0.5f, 0, 1}};
  truss->nodeMass = {1, 1, 1};
  AddLink(*truss, 0, 1, 1.0f, 25, 10, 0.1f);
  AddLink(*truss, 1, 2, glm::distance(truss->nodePosition[1], truss->nodePosition[2]), 25, 10, 0.1f);
  AddLink(*truss, 2, 0, glm::distance(truss->nodePosition[2], truss->nodePosition[0]), 25, 10, 0.1f);
  softbody_test::AddFace(*truss, 0, 1, 2);
  scene.Spawn(truss, glm::vec3(0, 0.1f, 0));
  auto& stats = scene.runtime().Module<Norvane::SoftBodyRunStats>();
  // Resting on the floor: the stored displacement of a node held up by the floor is gravity's pull
  // of one step (g x dt), while between step ends it does not move.
  for (int i = 0; i < 200; ++i) {
    scene.Step();
    stats.AfterFixedUpdate();
  }
  nlohmann::json report;
  scene.runtime().WriteReport(report);
  EXPECT_LT(report["softBodies"]["maxNodeSpeedAtEnd"].get<float>(), 0.01f);
  float stored = 0.0f;
  for (const Norvane::SoftBodyNode& node : scene.manager().nodes)
    stored = std::max(stored, glm::length(node.position - node.prevPosition) / 0.02f);
  EXPECT_GT(stored, 0.1f) << "what the stored displacement alone would report";

  // A node moved by 3 cm in the last step reads 1.5 m/s.
  scene.Step();
  scene.manager().nodes[2].position.x += 0.03f;
  stats.AfterFixedUpdate();
  scene.runtime().WriteReport(report);
  EXPECT_NEAR(report["softBodies"]["maxNodeSpeedAtEnd"].get<float>(), 1.5f, 0.05f);
}

}  // namespace
