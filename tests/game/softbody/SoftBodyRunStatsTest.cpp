/*
 * Drives one triangle over a floor box and reads the results back from the runtime's JSON report.
 * A single fixed step fills the counts, then a node is overwritten with NaN to see how the report
 * and the log react. The stages share one scene and one report object, so their order matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/softbody/SoftBodyRunStats.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using softbody_test::AddFace;
using softbody_test::AddLink;
using softbody_test::SoftBodyScene;

TEST(SoftBodyRunStats, ReportSectionCountsContactsDeformationAndNonFiniteNodes) {
  SoftBodyScene scene;
  engine::GameObject& floor = engine::GameObject::Create("Floor");
  floor.transform().SetPosition(glm::vec3(0, -5, 0));
  floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(10));
  auto truss = OvTruss::CreateAsset();
  truss->nodePosition = {{0, 0.05f, 0}, {1, 0.05f, 0}, {0.5f, 0.05f, 1}};
  truss->nodeMass = {1, 1, 1};
  // Nodes 0 and 1 lie 1 apart against a rest length of 0.9, so the deviation of 0.1 is ten times
  // the 0.01 creep threshold.
  AddLink(*truss, 0, 1, 0.9f, 0.0f, 0.0f, 0.01f);  // stretched: deforms and creeps
  AddFace(*truss, 0, 1, 2);
  scene.Spawn(truss);
  scene.Step();

  nlohmann::json report;
  scene.runtime().WriteReport(report);
  const nlohmann::json& section = report.at("softBodies");
  EXPECT_EQ(section["bodies"], 1);
  EXPECT_EQ(section["nodes"], 3);
  EXPECT_EQ(section["links"], 1);
  EXPECT_EQ(section["faces"], 1);
  EXPECT_EQ(section["nonFiniteNodes"], 0);
  EXPECT_EQ(section["collisionEvents"], 1);
  EXPECT_EQ(section["deformationEvents"], 1);
  EXPECT_GT(section["maxAverageDeformation"].get<float>(), 0.05f);
  EXPECT_GT(section["restLengthChange"]["max"].get<float>(), 0.0f);
  EXPECT_GT(section["maxNodeSpeedAtEnd"].get<float>(), 0.0f);

  // Written straight into the manager's array without another step, so the next report has to
  // count bad nodes from their current state.
  scene.manager().nodes[2].position.y = std::numeric_limits<float>::quiet_NaN();
  scene.runtime().WriteReport(report);
  EXPECT_EQ(report["softBodies"]["nonFiniteNodes"], 1);

  // The end of the fixed step that sees it names the body, its truss and the node, once.
  engine::LogCapture log;
  auto& stats = scene.runtime().Module<Norvane::SoftBodyRunStats>();
  stats.AfterFixedUpdate();
  // The second call meets the same bad node and must stay silent, which the count of one error
  // proves.
  stats.AfterFixedUpdate();
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "node 2 became non-finite"), 1u);
  scene.runtime().WriteReport(report);
  EXPECT_EQ(report["softBodies"]["firstNonFinite"]["node"], 2);
  EXPECT_EQ(report["softBodies"]["firstNonFinite"]["truss"], truss->name());
}

}  // namespace
