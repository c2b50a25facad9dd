#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "game/vehicle/BrushModel.h"
#include "game/vehicle/MagicFormula.h"
#include "game/vehicle/MagicFormulaModel.h"
#include "game/vehicle/OriginalMagicFormulaModel.h"
#include "game/vehicle/TireModelBase.h"

namespace {

using Tarquel::Kelm::BrushModel;
using Tarquel::Kelm::MagicFormula;
using Tarquel::Kelm::MagicFormulaModel;
using Tarquel::Kelm::OriginalMagicFormulaModel;
using Tarquel::Kelm::TireModelBase;

constexpr float kReferenceLoad = 250.0f * 9.81f;  // a quarter of 1000 kg under 9.81 m/s²

/// The peak scan reads the physics world's gravity, so each test has a runtime.
class TyreModelsTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;

  static void SetGravity(float g) { engine::Physics::SetGravity({0.0f, -g, 0.0f}); }
};

TEST_F(TyreModelsTest, PeakScanFindsEachDefaultCurvesPeakWhateverThePositiveGravity) {
  struct Case {
    const char* curve;
    float c;
    float peakSlip;
  };
  const Case cases[] = {{"longitudinal", 1.8f, 0.228f}, {"lateral", 1.6f, 0.522f}, {"original", 1.9f, 0.18f}};
  for (float gravity : {9.81f, 1.62f, 30.0f}) {
    SetGravity(gravity);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.curve) + " at g " + std::to_string(gravity));
      MagicFormula curve(10.0f, c.c, 1.5f, 0.97f);
      curve.UpdatePeakSlip();
      EXPECT_FLOAT_EQ(curve.PeakSlip(), c.peakSlip);
    }
  }
  // The scanned peak force is 1.5 times the reference load, 3678.75 N.
  SetGravity(9.81f);
  MagicFormula lateral(10.0f, 1.6f, 1.5f, 0.97f);
  lateral.UpdatePeakSlip();
  EXPECT_NEAR(lateral.CalculateForce(kReferenceLoad, lateral.PeakSlip()), 3678.75f, 0.01f);
}

TEST_F(TyreModelsTest, ModelsFindTheirCurvesPeaksAtInitialize) {
  SetGravity(9.81f);
  MagicFormulaModel model;
  OriginalMagicFormulaModel original;
  EXPECT_EQ(model.Longitudinal().PeakSlip(), 0.0f);
  model.Initialize();
  original.Initialize();
  EXPECT_FLOAT_EQ(model.Longitudinal().PeakSlip(), 0.228f);
  EXPECT_FLOAT_EQ(model.Lateral().PeakSlip(), 0.522f);
  EXPECT_FLOAT_EQ(original.Curve().PeakSlip(), 0.18f);
  EXPECT_FLOAT_EQ(model.Longitudinal().C(), 1.8f);
  EXPECT_FLOAT_EQ(model.Lateral().D(), 1.5f);
  // The record defaults a stored curve starts from.
  const MagicFormula defaults;
  EXPECT_FLOAT_EQ(defaults.B(), 10.0f);
  EXPECT_FLOAT_EQ(defaults.C(), 1.65f);
  EXPECT_FLOAT_EQ(defaults.D(), 1.5f);
  EXPECT_FLOAT_EQ(defaults.E(), 0.97f);
}

TEST_F(TyreModelsTest, ZeroSlipGivesNoForceAndNegativeSlipTheNegatedForce) {
  SetGravity(9.81f);
  MagicFormulaModel model;
  OriginalMagicFormulaModel original;
  BrushModel brush;
  model.Initialize();
  original.Initialize();
  const TireModelBase* models[] = {&model, &original, &brush};
  for (const TireModelBase* m : models) {
    for (bool circle : {false, true}) {
      float fx = 1.0f, fy = 1.0f;
      m->CalculateForce(3000.0f, 0.0f, 0.0f, circle, fx, fy);
      EXPECT_EQ(fx, 0.0f);
      EXPECT_EQ(fy, 0.0f);
    }
  }
  const TireModelBase* magic[] = {&model, &original};
  for (const TireModelBase* m : magic) {
    for (bool circle : {false, true}) {
      float fx, fy, nfx, nfy;
      m->CalculateForce(3000.0f, 0.15f, 0.08f, circle, fx, fy);
      m->CalculateForce(3000.0f, -0.15f, -0.08f, circle, nfx, nfy);
      EXPECT_GT(fx, 0.0f);
      EXPECT_GT(fy, 0.0f);
      EXPECT_FLOAT_EQ(nfx, -fx);
      EXPECT_FLOAT_EQ(nfy, -fy);
    }
  }
}

TEST_F(TyreModelsTest, FrictionCircleSharesTheCurvesByTheDirectionOfTheNormalisedSlip) {
  SetGravity(9.81f);
  MagicFormulaModel model;
  model.Initialize();
  const float pL = model.Longitudinal().PeakSlip();
  const float pA = model.Lateral().PeakSlip();
  float fx, fy;
  // Pure longitudinal slip at the peak: the longitudinal peak force, no lateral force.
  model.CalculateForce(kReferenceLoad, pL, 0.0f, true, fx, fy);
  EXPECT_NEAR(fx, 3678.75f, 0.01f);
  EXPECT_EQ(fy, 0.0f);
  // Both slips at their peaks: the combined slip is √2 peaks, shared 1:1 between the directions.
  model.CalculateForce(kReferenceLoad, pL, pA, true, fx, fy);
  const float rho = std::sqrt(2.0f);
  EXPECT_NEAR(fx, model.Longitudinal().CalculateForce(kReferenceLoad, pL * rho) / rho, 0.05f);
  EXPECT_NEAR(fy, model.Lateral().CalculateForce(kReferenceLoad, pA * rho) / rho, 0.05f);
  EXPECT_LT(std::hypot(fx, fy), 3678.75f);
  // Off: each direction reads its own curve at its own slip.
  model.CalculateForce(kReferenceLoad, pL, pA, false, fx, fy);
  EXPECT_NEAR(fx, 3678.75f, 0.01f);
  EXPECT_NEAR(fy, 3678.75f, 0.01f);

  // The one-curve model: the lateral slip is tan(angle), and the curve's force is shared by direction.
  OriginalMagicFormulaModel original;
  original.Initialize();
  const float k = 0.12f, a = 0.2f, t = std::tan(a);
  const float r = std::hypot(k, t);
  original.CalculateForce(kReferenceLoad, k, a, true, fx, fy);
  const float f = original.Curve().CalculateForce(kReferenceLoad, r);
  EXPECT_NEAR(fx, k / r * f, 0.05f);
  EXPECT_NEAR(fy, t / r * f, 0.05f);
  original.CalculateForce(kReferenceLoad, k, a, false, fx, fy);
  EXPECT_NEAR(fy, original.Curve().CalculateForce(kReferenceLoad, t), 0.01f);
}

TEST_F(TyreModelsTest, TinyCombinedSlipStaysFiniteAndTendsToZero) {
  SetGravity(9.81f);
  MagicFormulaModel model;
  OriginalMagicFormulaModel original;
  model.Initialize();
  original.Initialize();
  for (float slip : {1e-5f, 1e-7f, 1e-12f}) {
    float fx, fy, ox, oy;
    model.CalculateForce(3000.0f, slip, slip, true, fx, fy);
    original.CalculateForce(3000.0f, slip, slip, true, ox, oy);
    for (float v : {fx, fy, ox, oy}) {
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 1.0f);
    }
  }
}

TEST_F(TyreModelsTest, CurveScannedUnderZeroGravityIsNeverDividedByItsZeroPeak) {
  SetGravity(0.0f);
  MagicFormulaModel model;
  model.Initialize();
  EXPECT_EQ(model.Longitudinal().PeakSlip(), 0.0f);
  EXPECT_EQ(model.Lateral().PeakSlip(), 0.0f);
  EXPECT_EQ(model.Longitudinal().NormalizeSlip(0.3f), 0.3f);
  // Without a peak the slips count in their own units: the circle then matches the raw curves for a
  // pure slip, and stays finite when combined.
  float fx, fy, offX, offY;
  model.CalculateForce(3000.0f, 0.1f, 0.0f, true, fx, fy);
  model.CalculateForce(3000.0f, 0.1f, 0.0f, false, offX, offY);
  EXPECT_FLOAT_EQ(fx, offX);
  EXPECT_EQ(fy, 0.0f);
  model.CalculateForce(3000.0f, 0.1f, 0.05f, true, fx, fy);
  EXPECT_TRUE(std::isfinite(fx) && std::isfinite(fy));
  EXPECT_GT(fx, 0.0f);
  EXPECT_GT(fy, 0.0f);
}

TEST_F(TyreModelsTest, BrushForcesAdhereSlideAndStayFinite) {
  struct Case {
    const char* name;
    BrushModel brush;
    float fz, k, a;
    float fx, fy, tolerance;
  };
  const BrushModel defaults;
  // Default brush: Cx = 0.5 x 3500000 x 0.2² = 70000, Cy = 50000, μ = 1.5.
  const Case cases[] = {
      // Whole patch adheres: (Ex, Ey) / (1 - k).
      {"adhering", defaults, 3000.0f, 0.001f, 0.0f, 70.0f / 0.999f, 0.0f, 1e-3f},
      // Partial sliding, lateral: Ey = 50000 tan 0.1; μFz (1 - μFz / (4 Ey)).
      {"sliding lateral", defaults, 3000.0f, 0.0f, 0.1f, 0.0f, 3490.877f, 0.05f},
      // k = 1 takes the sliding branch: Ex μFz / g = μFz.
      {"slip ratio 1", defaults, 3000.0f, 1.0f, 0.0f, 4500.0f, 0.0f, 0.01f},
      // Above 1 the sliding factor exceeds 1: 1 + μFz / (4 × 140000).
      {"slip ratio 2", defaults, 3000.0f, 2.0f, 0.0f, 4500.0f * (1.0f + 4500.0f / 560000.0f), 0.0f, 0.01f},
      {"material factor", BrushModel(1.5f, 0.2f, 3500000.0f, 2500000.0f, 0.5f), 3000.0f, 1.0f, 0.0f, 2250.0f,
       0.0f, 0.01f},
      {"zero load", defaults, 0.0f, 0.3f, 0.2f, 0.0f, 0.0f, 0.0f},
      {"zero stiffness and load", BrushModel(1.5f, 0.2f, 0.0f, 0.0f), 0.0f, 0.3f, 0.2f, 0.0f, 0.0f, 0.0f},
      {"zero stiffness", BrushModel(1.5f, 0.2f, 0.0f, 0.0f), 3000.0f, 1.0f, 0.2f, 0.0f, 0.0f, 0.0f},
      {"zero patch, slip 1", BrushModel(1.5f, 0.0f, 3500000.0f, 2500000.0f), 3000.0f, 1.0f, 0.0f, 4500.0f,
       0.0f, 0.01f},
      {"negative patch, slip 1", BrushModel(1.5f, -0.2f, 3500000.0f, 2500000.0f), 3000.0f, 1.0f, 0.0f,
       4500.0f, 0.0f, 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool circle : {false, true}) {
      float fx = -1.0f, fy = -1.0f;
      c.brush.CalculateForce(c.fz, c.k, c.a, circle, fx, fy);
      EXPECT_TRUE(std::isfinite(fx) && std::isfinite(fy));
      EXPECT_NEAR(fx, c.fx, c.tolerance);
      EXPECT_NEAR(fy, c.fy, c.tolerance);
    }
  }
}

TEST_F(TyreModelsTest, BaseModelIsNotACalculator) {
  TireModelBase base;
  base.Initialize();
  float fx = 0.0f, fy = 0.0f;
  EXPECT_THROW(base.CalculateForce(1000.0f, 0.1f, 0.1f, true, fx, fy), std::logic_error);
}

}  // namespace
