/*
 * Checks the figures a dashboard shows for a car and the friction display of a single wheel. The
 * text and rounding helpers are static and are tested on plain numbers. The other tests step a
 * real scene and compare labels, lamp, bar and circle with values read from the car or wheel after
 * the same frame. A dashboard shows a car's data once a test has assigned that car to it, which
 * the fixture leaves to the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Culture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/vehicle/FrictionCircle.h"
#include "game/vehicle/QB_CarController.h"
#include "game/vehicle/QB_Dashboard.h"
#include "game/vehicle/Torvix.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "tests/game/vehicle/CarScene.h"
#include "tests/game/vehicle/WheelRig.h"

namespace {

using Norvane::QB_Dashboard;
using Tarquel::Kelm::UI::FrictionCircle;

// The expected figure is timeScale / smoothDelta, rounded: the delta is in scaled time, so
// dividing by it alone would misreport slow motion. For example 0.25 / 0.005 = 50.
struct FpsCase {
  float smoothDelta;
  float timeScale;
  int expected;
};

TEST(QB_Dashboard, FrameRateRoundsHalvesToEven) {
  // 1/64 s frames with time scales that make the figure exactly 59.5, 60.5 and 61.5.
  const FpsCase cases[] = {{1.0f / 64.0f, 59.5f / 64.0f, 60}, {1.0f / 64.0f, 60.5f / 64.0f, 60},
                           {1.0f / 64.0f, 61.5f / 64.0f, 62}, {0.005f, 0.25f, 50},
                           {1.0f / 59.4f, 1.0f, 59},          {0.0f, 1.0f, 0},
                           {0.02f, 0.0f, 0}};
  for (const FpsCase& c : cases) {
    EXPECT_EQ(QB_Dashboard::FrameRate(c.smoothDelta, c.timeScale), c.expected) << c.smoothDelta << " " << c.timeScale;
  }
}

TEST(QB_Dashboard, GearTexts) {
  struct Case {
    int gear, neutral;
    const char* text;
  };
  // The label depends on the distance from neutral. Gear 6 with neutral 1 reads 5; below neutral
  // the distance is written after the R only if there is more than one reverse gear, so gear 0
  // with neutral 2 reads R2.
  const Case cases[] = {{0, 1, "Gear: R"}, {1, 1, "Gear: N"}, {2, 1, "Gear: 1"}, {6, 1, "Gear: 5"},
                        {0, 2, "Gear: R2"}, {1, 2, "Gear: R1"}, {2, 2, "Gear: N"}, {3, 2, "Gear: 1"}};
  for (const Case& c : cases) EXPECT_EQ(QB_Dashboard::GearText(c.gear, c.neutral), c.text) << c.gear;
}

TEST(QB_Dashboard, SpeedRoundsHalvesToEven) {
  EXPECT_EQ(QB_Dashboard::SpeedText(0.0f), "0");
  EXPECT_EQ(QB_Dashboard::SpeedText(0.4f), "0");
  EXPECT_EQ(QB_Dashboard::SpeedText(2.5f), "2");
  EXPECT_EQ(QB_Dashboard::SpeedText(3.5f), "4");
  EXPECT_EQ(QB_Dashboard::SpeedText(113.7f), "114");
}

/// The shipped dashboard template and the native car on the test floor, stepped frame by frame
/// (one fixed step a frame).
struct DashboardFixture {
  vehicle_test::CarScene scene;
  QB_Dashboard* dashboard = nullptr;
  Norvane::QB_CarController* car = nullptr;

  DashboardFixture() {
    const auto document = engine::Resources::Load<engine::Template>("templates/UI/Dashboard.template.json");
    // If the template does not load, the pointer stays null and the tests stop at their own
    // assertion.
    if (document) dashboard = engine::Instantiate(*document).GetComponent<QB_Dashboard>();
    car = scene.SpawnCar("templates/Cars/Native/Base.template.json").GetComponent<Norvane::QB_CarController>();
  }
};

TEST(QB_Dashboard, WithoutACarOnlyTheFrameRate) {
  DashboardFixture f;
  ASSERT_NE(f.dashboard, nullptr);
  ASSERT_NE(f.dashboard->fpsLabel(), nullptr);
  // The car is in the scene but not assigned, so the gear and speed labels have to keep the
  // template's text.
  f.scene.Step(30);
  EXPECT_EQ(f.dashboard->fpsLabel()->text(), "FPS: 50") << "frames of 0.02 s";
  EXPECT_EQ(f.dashboard->gear->text(), "Gear: N") << "the template's text, untouched";
  EXPECT_EQ(f.dashboard->speed->text(), "0");
}

TEST(QB_Dashboard, ShowsTheCarsGearSpeedEngineSpeedAndHandbrake) {
  DashboardFixture f;
  ASSERT_NE(f.dashboard, nullptr);
  ASSERT_NE(f.car, nullptr);
  f.dashboard->currentCar = f.car;
  f.scene.Step(50);
  EXPECT_EQ(f.dashboard->gear->text(), "Gear: 1") << "first gear after set-up";
  EXPECT_EQ(f.dashboard->speed->text(), "0") << "at rest";
  // The bar is filled by the fraction of the maximum engine speed, from 0 to 1, not by the speed
  // itself.
  EXPECT_NEAR(f.dashboard->rpmBar()->fillAmount(), f.car->rpm() / f.car->maxRPM, 1e-6f);
  EXPECT_EQ(f.dashboard->handbrakeLamp()->color(), (engine::Color{1, 1, 1, 1}));
  f.scene.SetButton("Handbrake", true);
  f.scene.Step();
  EXPECT_EQ(f.dashboard->handbrakeLamp()->color(), (engine::Color{1, 0, 0, 1}));
  f.scene.SetButton("Handbrake", false);
  // A shift needs a press that lasts a frame and then a release; holding the button would not
  // complete it.
  f.scene.SetButton("GearDown", true);
  f.scene.Step();
  f.scene.SetButton("GearDown", false);
  f.scene.Step(2);  // released in the first frame; the dashboard shows it in the next
  EXPECT_EQ(f.dashboard->gear->text(), "Gear: N");

  // Full throttle for 3 s: the speed figure is 0.69 x the true speed, in whole numbers.
  f.scene.SetButton("GearUp", true);
  // Takes the car from neutral back into first gear, without which the throttle below would not
  // drive it.
  f.scene.Step();
  f.scene.SetButton("GearUp", false);
  f.scene.SetAxis("Vertical", 1.0f);
  f.scene.Step(150);
  EXPECT_EQ(f.dashboard->speed->text(), QB_Dashboard::SpeedText(f.car->vehicleSpeed()));
  // Keeps the comparison above from passing on a car that never moved, where both sides would read
  // 0.
  EXPECT_GT(f.car->vehicleSpeed(), 20.0f);
}

// ---- friction circle ----------------------------------------------------------------------

TEST(FrictionCircle, SlipTexts) {
  // Slip angles come in radians and are shown in whole degrees: 0.1 is 5.73 degrees, shown as 6.
  // Slip ratios are shown in whole percent, so 0.124 gives 12.
  EXPECT_EQ(FrictionCircle::SlipAngleText(0.1f), "<mspace=1em>6\u00b0</mspace>");
  EXPECT_EQ(FrictionCircle::SlipRatioText(0.124f), "<mspace=1em>12%</mspace>");
  EXPECT_EQ(FrictionCircle::SlipRatioText(0.0f), "<mspace=1em>0%</mspace>");
}

TEST(FrictionCircle, StandardForceKeepsTheEditorMinimum) {
  vehicle_test::WheelRig rig;
  auto& circle = engine::GameObject::Create("Circle").AddComponent<FrictionCircle>();
  EXPECT_FLOAT_EQ(circle.standardForce(), 3678.75f);
  // The setter raises values below 1000 to 1000 and keeps larger ones as they are.
  circle.SetStandardForce(500.0f);
  EXPECT_FLOAT_EQ(circle.standardForce(), 1000.0f);
  circle.SetStandardForce(5000.0f);
  EXPECT_FLOAT_EQ(circle.standardForce(), 5000.0f);
  circle.Refresh();  // no wheel: shows nothing, and does not fail
}

TEST(FrictionCircle, CircleAndPointFollowTheWheelsForces) {
  // The suspension-wheel car's template carries a display of its front-left wheel.
  vehicle_test::CarScene scene;
  engine::GameObject& car = scene.SpawnCar();
  auto* circle = car.GetComponentInChildren<FrictionCircle>();
  ASSERT_NE(circle, nullptr);
  ASSERT_NE(circle->torvix(), nullptr);
  ASSERT_NE(circle->rectTransform(), nullptr);
  scene.SetAxis("Vertical", 1.0f);
  scene.Step(40);
  const Tarquel::Kelm::Torvix& wheel = *circle->torvix();
  // An unloaded wheel would make both the circle and the expected size zero, and the checks below
  // would prove nothing.
  ASSERT_GT(wheel.Load(), 0.0f);
  const engine::Vector2 size = circle->rectTransform()->rect().size();
  const float standard = circle->standardForce();
  // Load times D is the peak longitudinal force of the tyre curve. When it equals the standard
  // force, k is 1 and the circle fills the display; at twice that force it is twice as large.
  const float k = wheel.Load() * wheel.MagicFormulaFriction().Longitudinal().D() / standard;
  EXPECT_NEAR(circle->forceCircle()->sizeDelta().x, size.x * k, 1e-3f);
  EXPECT_NEAR(circle->forceCircle()->sizeDelta().y, size.y * k, 1e-3f);
  // Both offsets use half the width.
  EXPECT_NEAR(circle->forcePoint()->anchoredPosition().x, wheel.LateralForce() / standard * size.x * 0.5f, 1e-3f);
  EXPECT_NEAR(circle->forcePoint()->anchoredPosition().y, wheel.LongitudinalForce() / standard * size.x * 0.5f,
              1e-3f);
}

}  // namespace
