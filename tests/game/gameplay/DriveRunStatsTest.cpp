/*
 * Checks the driving statistics written into the runtime's report: impacts by grade, the car's
 * path and speed, and skid marks. Impacts are fed in by hand with their times, while the slide
 * runs a real soft body through a scene whose map origin shifts. In both cases the numbers are
 * read back from the JSON that the runtime writes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/gameplay/DriveRunStats.h"
#include "game/softbody/QB_SoftBody.h"
#include "tests/game/gameplay/GameManagerScene.h"

namespace {

using gameplay_test::GameManagerScene;
using Norvane::DriveRunStats;
using Norvane::QB_GameManager;

TEST(DriveRunStats, ImpactsAreGradedLikeTheImpactSoundWithItsCooldown) {
  using Grade = DriveRunStats::ImpactGrade;
  EXPECT_EQ(DriveRunStats::Grade(0.5f), Grade::None);
  // Each threshold belongs to the grade above it: 1, 5 and 9 start light, medium and heavy.
  EXPECT_EQ(DriveRunStats::Grade(1.0f), Grade::Light);
  EXPECT_EQ(DriveRunStats::Grade(4.99f), Grade::Light);
  EXPECT_EQ(DriveRunStats::Grade(5.0f), Grade::Medium);
  EXPECT_EQ(DriveRunStats::Grade(9.0f), Grade::Heavy);

  engine::Runtime runtime;
  DriveRunStats& stats = runtime.Module<DriveRunStats>();
  stats.CountImpact(9.0f, 0.1f);   // within 0.2 s of the start: ignored, as the sound ignores it
  stats.CountImpact(9.0f, 0.3f);   // heavy
  stats.CountImpact(20.0f, 0.4f);  // 0.1 s later: ignored even though stronger
  stats.CountImpact(0.5f, 0.6f);   // accepted, too weak to sound...
  stats.CountImpact(6.0f, 0.7f);   // ...and it still blocks this one
  // The last accepted impact was the weak one at 0.6 s, so 0.3 s have passed; the next one, 0.2 s
  // later, counts as well.
  stats.CountImpact(6.0f, 0.9f);   // medium
  stats.CountImpact(1.0f, 1.1f);   // light
  nlohmann::json report;
  runtime.WriteReport(report);
  const nlohmann::json& impacts = report.at("impacts");
  EXPECT_EQ(impacts.at("heavy"), 1);
  EXPECT_EQ(impacts.at("medium"), 1);
  EXPECT_EQ(impacts.at("light"), 1);
  // Events and the maximum include impacts the cooldown ignored: seven calls, and 20 from the one
  // at 0.4 s.
  EXPECT_EQ(impacts.at("events"), 7);
  EXPECT_FLOAT_EQ(impacts.at("maxImpact").get<float>(), 20.0f);
}

TEST(DriveRunStats, ASlideAcrossShiftsIsReportedInMapCoordinates) {
  GameManagerScene scene;
  scene.WriteCar("Cube/A", "CubeA", glm::vec3(0.0f, 0.0f, 0.0f));
  QB_GameManager& gm = scene.Build(GameManagerScene::Options{.mapShiftThreshold = 4.0f});
  scene.manager->friction = 0.0f;
  // Launch the cube along +x at 20 m/s over the frictionless floor.
  const float dt = engine::Time::FixedDeltaTime();
  // Speed lies in the distance between previous and current position, so setting the previous one
  // back by 20 * dt starts the nodes at 20 m/s.
  for (auto& node : scene.manager->nodes)
    node.prevPosition = node.position - glm::vec3(20.0f * dt, 0.0f, 0.0f);
  scene.Tick(60);

  nlohmann::json report;
  scene.runtime().WriteReport(report);
  const nlohmann::json& car = report.at("car");
  EXPECT_EQ(car.at("name"), "CubeA");
  // About 19.6 m with a threshold of 4 m gives at least four shifts. The distances below must not
  // show them, or the path would jump.
  const int shifts = car.at("originShifts");
  EXPECT_GE(shifts, 4);
  EXPECT_NEAR(gm.mapOrigin->position().x, -car.at("straightMeters").get<float>(), 5.0f)
      << "the map moved back by about the distance travelled";
  const double path = car.at("pathMeters");
  const double straight = car.at("straightMeters");
  EXPECT_NEAR(straight, 19.6, 1.0) << "49 steps at 0.4 m a step";
  // The path may exceed the straight line by up to 2 percent and, as a sum of steps, cannot be
  // shorter.
  EXPECT_LT(path, straight * 1.02);
  EXPECT_GE(path, straight);
  // 20 m/s * 3.6 = 72 km/h, kept to the end because friction is 0.
  EXPECT_NEAR(car.at("maxSpeedKph").get<double>(), 72.0, 3.0);
  EXPECT_NEAR(car.at("finalSpeedKph").get<double>(), 72.0, 3.0);
  EXPECT_LT(car.at("maxSpeedStepAtShiftKph").get<double>(), 2.0) << "a shift is no jump in speed";
  EXPECT_EQ(car.at("upright"), true);
  EXPECT_EQ(car.at("uprightThroughout"), true);
  EXPECT_LT(car.at("headingChangeDeg").get<double>(), 5.0);
  EXPECT_EQ(car.at("wheels"), 0);
  ASSERT_GE(car.at("timeline").size(), 1u);
  EXPECT_EQ(car.at("timeline")[0].at("t"), 0);
  EXPECT_EQ(report.at("skidMarks").at("sections"), 0);
}

TEST(DriveRunStats, WithoutACarTheSectionsAreEmpty) {
  GameManagerScene scene;
  scene.Build();
  scene.Tick(10);
  nlohmann::json report;
  scene.runtime().WriteReport(report);
  // The section is written even without a car, so readers find the same keys with empty or zero
  // values.
  EXPECT_EQ(report.at("car").at("name"), "");
  EXPECT_EQ(report.at("car").at("pathMeters"), 0.0);
  EXPECT_EQ(report.at("car").at("originShifts"), 0);
  EXPECT_EQ(report.at("impacts").at("events"), 0);
}

}  // namespace
