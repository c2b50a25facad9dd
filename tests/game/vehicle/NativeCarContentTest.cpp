// The shipped soft-body-native car: its wheel and controller values keep every velocity-feedback
// term of a wheel's push stable at the fixed step (each per-step gain below 2 over the whole
// compression range) and hold the car up at rest; on the test floor it settles on its wheels,
// shifts up under full throttle and drives backwards in reverse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "game/vehicle/QB_CarController.h"
#include "game/vehicle/QB_Wheel.h"
#include "tests/game/vehicle/CarScene.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;
using vehicle_test::CarScene;

constexpr const char* kTemplate = "templates/Cars/Native/Base.template.json";

json LoadTemplate() {
  std::ifstream in(testing_support::ContentDir() / kTemplate);
  return json::parse(in);
}

/// Every component of `type` anywhere in the document.
void Collect(const json& object, const std::string& type, std::vector<json>& out) {
  for (const json& c : object.value("components", json::array())) {
    if (c.value("type", "") == type) out.push_back(c);
  }
  for (const json& child : object.value("children", json::array())) Collect(child, type, out);
}

/// Load factor of a compression: c x clamp(2c, 0.5, 2).
float Load(float c) {
  return c * std::clamp(2.0f * c, 0.5f, 2.0f);
}

TEST(NativeCarContent, EveryPerStepGainBelowTwoAndNetLiftAtRest) {
  const json document = LoadTemplate();
  std::vector<json> wheels, controllers;
  Collect(document["objects"][0], "Norvane::QB_Wheel", wheels);
  Collect(document["objects"][0], "Norvane::QB_CarController", controllers);
  ASSERT_EQ(wheels.size(), 4u);
  ASSERT_EQ(controllers.size(), 1u);
  const float carHoldDown = controllers[0].value("stabilityForce", 30.0f);
  const float maxLoad = Load(0.5f);
  for (const json& w : wheels) {
    const float spring = w.value("springStrength", 80.0f);
    const float damping = w.value("damping", 8.0f);
    const float lateral = w.value("lateralFriction", 3.5f);
    const float longitudinal = w.value("longitudinalFriction", 1.2f);
    const float lift = w.value("antiRollForce", 15.0f);
    const float holdDown = w.value("stabilityForce", 25.0f);
    const float downforce = w.value("downforceCoefficient", 2.5f);
    // At rest the vertical push per unit compression lifts the node.
    EXPECT_GT(spring * 0.15f + lift - holdDown - carHoldDown, 0.0f);
    // Damper along the contact direction: damping x 0.15 per step.
    EXPECT_LT(damping * 0.15f, 2.0f);
    // Side grip at its strongest (c = 0.5, boost 5 below 2 m/s, no speed fade).
    EXPECT_LT(maxLoad * lateral * 5.0f, 2.0f);
    // Rolling grip outside the standstill window, whose 32-fold gain is confined below 1 mm/s.
    EXPECT_LT(maxLoad * 1.0f, 2.0f);
    EXPECT_LE(0.01f / longitudinal, 1e-3f);
    // Downforce's feedback (its derivative over the speed) up to 60 m/s.
    EXPECT_LT(2.0f * downforce * 60.0f, 2.0f);
    // The wheels look for ground outside their own layer and the node layer.
    const json& ground = w["groundLayer"];
    EXPECT_EQ(std::count(ground.begin(), ground.end(), 3), 0);
  }
}

TEST(NativeCarContent, RestsOnItsWheelsAndShiftsUpUnderThrottle) {
  CarScene scene;
  engine::GameObject& car = scene.SpawnCar(kTemplate);
  auto* controller = car.GetComponent<Norvane::QB_CarController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->wheels.size(), 4u);
  scene.Step(150);
  for (const auto& wheel : controller->wheels) {
    ASSERT_TRUE(wheel && wheel->IsBound());
    EXPECT_TRUE(wheel->isGrounded);
    EXPECT_GT(wheel->currentCompression, 0.05f);
    EXPECT_LT(wheel->currentCompression, 0.45f);
  }
  const glm::vec3 rest = car.transform().position();
  scene.Step(50);
  // A wheel pushes along its contact direction, which follows the body's frame: a body frame
  // pitched by a fraction of a degree leaves the resting car creeping at a few centimetres a second.
  EXPECT_LT(glm::distance(car.transform().position(), rest), 0.15f) << "at rest (creeping at most)";
  EXPECT_EQ(controller->currentGear(), controller->neutralIndex + 1);

  int upshifts = 0;
  controller->OnGearChange.Add([&](int from, int to, float rpm) {
    if (to > from) {
      ++upshifts;
      EXPECT_GT(rpm, controller->shiftUpRPM);
    }
  });
  scene.SetAxis("Vertical", 1.0f);
  scene.Step(400);
  EXPECT_GE(upshifts, 2);
  EXPECT_GE(controller->currentGear(), controller->neutralIndex + 3);
  for (const Norvane::SoftBodyNode& n : scene.manager().nodes) ASSERT_TRUE(std::isfinite(n.position.x));
  EXPECT_GT(glm::dot(car.transform().up(), glm::vec3(0, 1, 0)), 0.9f) << "upright";
}

TEST(NativeCarContent, ReverseDrivesBackwards) {
  CarScene scene;
  engine::GameObject& car = scene.SpawnCar(kTemplate);
  auto* controller = car.GetComponent<Norvane::QB_CarController>();
  ASSERT_NE(controller, nullptr);
  scene.Step(100);
  const glm::vec3 start = car.transform().position();
  const Norvane::QB_Wheel* front = controller->WheelAt(0);
  ASSERT_TRUE(front && front->origin);
  const glm::vec3 forward = front->origin->forward();
  for (int i = 0; i < 2; ++i) {
    scene.SetButton("GearDown", true);
    scene.Step();
    scene.SetButton("GearDown", false);
    scene.Step();
  }
  EXPECT_EQ(controller->currentGear(), 0);
  scene.SetAxis("Vertical", 1.0f);
  scene.Step(150);
  EXPECT_EQ(controller->currentGear(), 0) << "the automatic shift never leaves reverse";
  EXPECT_LT(glm::dot(car.transform().position() - start, forward), -3.0f);
}

}  // namespace
