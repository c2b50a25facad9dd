/*
 * Drives a soft-body car through scripted manoeuvres and judges it by where its truss nodes end up
 * and by the controller's speed. SetUp spawns and settles a car for each test; a test then sets
 * axes or buttons, steps the scene and measures heading, speed, distance or uprightness. An input
 * stays in force across steps until it is set again, so a test sets it once and loops. The helpers
 * read live node positions from the soft-body manager, which hold the result of the latest step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/EngineSoundSynth.h"
#include "game/vehicle/PlayerCarControl.h"
#include "game/vehicle/Torvix.h"
#include "tests/game/vehicle/CarScene.h"

namespace {

using Tarquel::Kelm::CarController;
using Tarquel::Kelm::Torvix;
using vehicle_test::CarScene;

// Must stay the inverse of CarScene::kStep (1 / 0.02 s = 50), because the durations in these tests
// are step counts built from it.
constexpr int kStepsPerSecond = 50;

/// The shipped lattice car on the flat floor, settled on its wheels for two seconds. The driver
/// steps the wheels, the soft-body step and the integration in the driving scene's order; the
/// player control reads the scripted axes and buttons.
class CarDrivingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    car = &scene.SpawnCar();
    controller = car->GetComponent<CarController>();
    body = car->GetComponent<Norvane::QB_SoftBody>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these pointers
    // without checking them again.
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(scene.driver().wheels.size(), 4u);
    // The floor nodes are the truss's lowest; the roof nodes its named set.
    const float bottom =
        std::min_element(body->Nodes.begin(), body->Nodes.end(), [](const auto& a, const auto& b) {
          // These are the body's own node records, read before the first step, so the floor is
          // picked from the undeformed shape.
          return a.position.y < b.position.y;
        })->position.y;
    for (int i = 0; i < static_cast<int>(body->Nodes.size()); ++i) {
      // The 1 mm band gathers the whole bottom layer instead of the single lowest node. The
      // indices are local to the body, as Node() expects.
      if (body->Nodes[static_cast<std::size_t>(i)].position.y < bottom + 1e-3f) floorNodes.push_back(i);
    }
    ASSERT_NE(body->GetNodeSet("Roof"), nullptr);
    roofNodes = *body->GetNodeSet("Roof");
    // 2 x 50 = 100 steps of 0.02 s. The node lists above must be filled first, since the truss
    // flexes once it carries load.
    scene.Step(2 * kStepsPerSecond);
  }

  glm::vec3 Node(int local) const {
    // The manager keeps the nodes in one array; startNodeIndex is where this body's run begins, so
    // a local index is shifted by it.
    return scene.manager().nodes[static_cast<std::size_t>(body->startNodeIndex + local)].position;
  }
  glm::vec3 Mean(const std::vector<int>& nodes) const {
    glm::vec3 sum(0.0f);
    for (int i : nodes) sum += Node(i);
    // The list must not be empty, or this divides by zero.
    return sum / static_cast<float>(nodes.size());
  }
  glm::vec3 Centroid() const {
    glm::vec3 sum(0.0f);
    for (int i = 0; i < static_cast<int>(body->Nodes.size()); ++i) sum += Node(i);
    // Each node counts the same, so this is the geometric middle of the nodes and not a centre of
    // mass.
    return sum / static_cast<float>(body->Nodes.size());
  }
  /// Heading in the ground plane, degrees, from the back of the body to its front.
  float Heading() const {
    // 0 is along +Z and 90 along +X. The result lies in -180..180 and jumps at the ends, so a
    // caller that follows a long turn has to unwrap the differences.
    const glm::vec3 d = Mean(*body->GetNodeSet("BodyFront")) - Mean(*body->GetNodeSet("BodyBack"));
    return glm::degrees(std::atan2(d.x, d.z));
  }
  /// Every roof node stands above every floor node.
  bool Upright() const {
    // Comparing the lowest roof node with the highest floor node makes one crossed pair enough to
    // fail. A NaN height loses both comparisons and leaves the extremes as they were; AllFinite is
    // the check that catches it.
    float lowestRoof = 1e9f;
    float highestFloor = -1e9f;
    for (int i : roofNodes) lowestRoof = std::min(lowestRoof, Node(i).y);
    for (int i : floorNodes) highestFloor = std::max(highestFloor, Node(i).y);
    return lowestRoof > highestFloor;
  }
  bool AllFinite() const {
    for (const auto& n : scene.manager().nodes) {
      if (!std::isfinite(n.position.x) || !std::isfinite(n.position.y) || !std::isfinite(n.position.z))
        return false;
    }
    return true;
  }
  int DeadWheels() const {
    int dead = 0;
    for (const auto& wheel : scene.driver().wheels) dead += wheel->IsDead() ? 1 : 0;
    return dead;
  }
  /// Full throttle until the car reaches `speedKPH` (at most 10 s); the pedal is then released.
  void AccelerateTo(float speedKPH) {
    scene.SetAxis("Vertical", 1.0f);
    // The speed is tested before each step, so the loop ends right after the step that reaches the
    // target and overshoots by one step's gain at most.
    for (int i = 0; i < 10 * kStepsPerSecond && controller->SpeedKPH() < speedKPH; ++i) scene.Step();
    scene.SetAxis("Vertical", 0.0f);
    // A failed ASSERT leaves only this helper; the calling test carries on with the car at
    // whatever speed it has.
    ASSERT_GE(controller->SpeedKPH(), speedKPH);
  }

  CarScene scene;
  // Declared after the scene, so building the scene is not captured, while the spawn and the
  // settling in SetUp are.
  engine::LogCapture log;  // from the spawn on
  engine::GameObject* car = nullptr;
  CarController* controller = nullptr;
  Norvane::QB_SoftBody* body = nullptr;
  std::vector<int> floorNodes;
  std::vector<int> roofNodes;
};

TEST_F(CarDrivingTest, TemplateSettlesOnFourBoundWheels) {
  // Every field of the template is known and every reference resolves.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // The capture also spans the two settling seconds, so a warning raised while stepping fails here
  // as well.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  // The order has to match the driver's wheel list, because index i pairs a set name with a wheel.
  const char* sets[] = {"WheelFL", "WheelFR", "WheelBL", "WheelBR"};
  for (int i = 0; i < 4; ++i) {
    const Torvix& wheel = *scene.driver().wheels[static_cast<std::size_t>(i)];
    SCOPED_TRACE(sets[i]);
    EXPECT_EQ(wheel.parentNodeSet, sets[i]);
    EXPECT_TRUE(wheel.IsBound());
    EXPECT_EQ(wheel.NodeIndex(), body->GetNodeSet(sets[i])->front());
    // Bit 3 stands for layer 3, the layer the wheel's own object is on, as checked next.
    EXPECT_FALSE(wheel.LayerMask().value & (1u << 3)) << "the node triggers are not ground";
    EXPECT_EQ(wheel.gameObject().layer(), 3);
    EXPECT_TRUE(wheel.Grounded());
    EXPECT_GT(wheel.SuspensionCompressionRate(), 0.2f);
    EXPECT_LT(wheel.SuspensionCompressionRate(), 0.8f);
    ASSERT_NE(wheel.Model(), nullptr);
  }
  ASSERT_EQ(controller->Axles().size(), 2u);
  EXPECT_TRUE(controller->Axles()[0].Steer());
  EXPECT_TRUE(controller->Axles()[1].Drive());
  EXPECT_TRUE(controller->Axles()[1].Handbrake());
  EXPECT_NE(controller->EngineSound.get(), nullptr);
  EXPECT_NE(car->GetComponent<Tarquel::Kelm::PlayerCarControl>(), nullptr);
  // At rest on its wheels: the body floor clear of the ground, nothing moving.
  for (int i : floorNodes) EXPECT_GT(Node(i).y, 0.2f);
  // The car is spawned at x = z = 0, so the horizontal distance from the origin bounds how far it
  // crept while settling.
  EXPECT_LT(glm::length(glm::vec2(Centroid().x, Centroid().z)), 0.1f);
  EXPECT_TRUE(Upright());
}

TEST_F(CarDrivingTest, FullThrottleReachesEightyWithinTenSecondsUpright) {
  const float heading = Heading();
  scene.SetAxis("Vertical", 1.0f);
  float top = 0.0f;
  for (int i = 0; i < 10 * kStepsPerSecond; ++i) {
    scene.Step();
    // The peak is tracked apart from the final speed: the car must still be doing 80 at the end,
    // and must not have passed 110 at any step on the way.
    top = std::max(top, controller->SpeedKPH());
    ASSERT_TRUE(Upright()) << "at step " << i;
  }
  EXPECT_GE(controller->SpeedKPH(), 80.0f);
  EXPECT_LE(top, 110.0f) << "the motor is tuned to about 100 km/h";
  EXPECT_LT(std::abs(Heading() - heading), 5.0f) << "drives straight";
  EXPECT_EQ(DeadWheels(), 0);
  EXPECT_TRUE(AllFinite());
  EXPECT_GT(controller->EngineSound->rpm(), 1000.0f);
}

TEST_F(CarDrivingTest, FullSteeringAtThirtyTurnsNinetyDegreesWithinFiveSeconds) {
  AccelerateTo(30.0f);
  scene.SetAxis("Horizontal", 1.0f);
  float previous = Heading();
  float turned = 0.0f;
  int steps = 0;
  // Signed changes are summed step by step, because a single heading difference could not tell a
  // long turn from a short one the other way.
  for (; steps < 5 * kStepsPerSecond && std::abs(turned) < 90.0f; ++steps) {
    // Hold about 30 km/h.
    scene.SetAxis("Vertical", controller->SpeedKPH() < 30.0f ? 0.6f : 0.0f);
    scene.Step();
    const float heading = Heading();
    float delta = heading - previous;
    // Undoes the jump at +-180: going from 179 to -179 gives -358, which becomes +2.
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    turned += delta;
    previous = heading;
    ASSERT_TRUE(Upright()) << "at step " << steps;
  }
  EXPECT_GE(std::abs(turned), 90.0f) << "after " << steps << " steps";
  EXPECT_GT(turned, 0.0f) << "steering right turns the heading clockwise seen from above";
  EXPECT_EQ(DeadWheels(), 0);
}

TEST_F(CarDrivingTest, HandbrakeFromFiftyStopsWithinFortyMetresLayingSkidMarks) {
  AccelerateTo(50.0f);
  const glm::vec3 start = Centroid();
  // The full-throttle run may already have laid marks, so only those added after this count are
  // credited to the handbrake.
  const int marksBefore = scene.skidmarks().numMarks();
  scene.SetButton("Handbrake", true);
  glm::vec3 previous = start;
  // Any value above 0.5 lets the loop start; the first step replaces it with a measured speed.
  float horizontalKPH = 50.0f;
  int steps = 0;
  for (; steps < 10 * kStepsPerSecond && horizontalKPH > 0.5f; ++steps) {
    scene.Step();
    const glm::vec3 now = Centroid();
    // Metres per step, divided by 0.02 s and times 3.6, is km/h: the 0.5 limit is about 2.8 mm of
    // travel in a step. Taken from the nodes, it does not depend on how the controller derives its
    // speed.
    horizontalKPH = glm::length(glm::vec2(now.x - previous.x, now.z - previous.z)) / CarScene::kStep * 3.6f;
    previous = now;
    ASSERT_TRUE(Upright()) << "at step " << steps;
  }
  EXPECT_LE(horizontalKPH, 0.5f) << "stopped";
  const float distance = glm::length(glm::vec2(previous.x - start.x, previous.z - start.z));
  EXPECT_LT(distance, 40.0f);
  // A car that stopped dead from 50 km/h would meet the upper limit too; this bound rejects it.
  EXPECT_GT(distance, 2.0f);
  EXPECT_GT(scene.skidmarks().numMarks(), marksBefore + 10) << "the locked rear wheels slide and mark";
  EXPECT_EQ(DeadWheels(), 0);
}

}  // namespace
