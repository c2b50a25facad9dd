/*
 * Pins down the scalar helpers of Mathf with tables of inputs and expected results, plus single
 * checks at the edges. EXPECT_EQ marks results that must be exact, while EXPECT_FLOAT_EQ allows 4
 * ULPs of rounding. The SmoothDamp test is the stateful one: it feeds each position and velocity
 * into the next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace {

using engine::Mathf;

// Up to three arguments and the expected result. Tables for two-argument functions put 0 in c and
// do not pass it.
struct Case3 {
  float a, b, c, expected;
};

TEST(Mathf, ClampLetsTheLowerLimitWinWhenLimitsCross) {
  const Case3 cases[] = {
      {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 10, 0, 10}, {-5, 10, 0, 10}, {20, 10, 0, 10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Mathf::Clamp(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
  // The same rule with int arguments: 7 lies below the lower limit 9, which wins over the upper
  // limit 3.
  EXPECT_EQ(Mathf::Clamp(7, 9, 3), 9);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(Mathf, LerpAndInverseLerp) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.25f), 2.5f);
  // Lerp clamps t to 0..1, so t = 3 stops at 4 and t = -1 at 2. LerpUnclamped carries on to 2 + 2
  // * 2 = 6.
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 3), 4);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
  // The limits may run downwards: (2 - 10) / (0 - 10) = 0.8.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, 2), 0.8f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 15), 1);
  // Equal limits leave no span to divide by, so the result must be 0 and not NaN.
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0);
}

TEST(Mathf, RepeatWrapsNegativeValuesUpwards) {
  // Multiples of the length land on 0, negative ones too. Values below 0 count down from the
  // length: -0.5 with length 2 gives 1.5.
  const Case3 cases[] = {
      {370, 360, 0, 10},  {-10, 360, 0, 350},  {-360, 360, 0, 0}, {720, 360, 0, 0},
      {5.5f, 2, 0, 1.5f}, {-0.5f, 2, 0, 1.5f}, {0, 360, 0, 0},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.expected) << c.a << " " << c.b;
  // A tiny negative angle rounds up to the length itself, never past it.
  const float r = Mathf::Repeat(-1e-6f, 360);
  EXPECT_GE(r, 0.0f);
  EXPECT_LE(r, 360.0f);
  // PingPong has a period of twice the length. With length 2, 3 is one step back from the top, 5
  // is one step into the next rise, and -1 mirrors 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::PingPong(-1, 2), 1);
}

TEST(Mathf, DeltaAngleIsTheShortestSignedTurn) {
  // Results lie in (-180, 180], so a half turn is +180 even from 0 to -180. Whole turns drop out:
  // 720 to 45 gives 45.
  const Case3 cases[] = {
      {10, 350, 0, -20}, {350, 10, 0, 20},  {0, 180, 0, 180}, {0, -180, 0, 180},
      {0, 540, 0, 180},  {30, -30, 0, -60}, {720, 45, 0, 45}, {-90, 90, 0, 180},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(Mathf, LerpAngleTakesTheShortWayAcross360) {
  // The result counts on from a and is not wrapped: 350 to 10 is a turn of +20, so t = 0.5 gives
  // 360 and t = 1 gives 370, not 10. t is clamped, so 2 stops at 90 and -1 stays at 0.
  const Case3 cases[] = {
      {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {350, 10, 1, 370},
      {0, 90, 2, 90},       {0, 90, -1, 0},     {90, 270, 0.5f, 180},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(c.a, c.b, c.c), c.expected) << c.a << " " << c.b;
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
  const Case3 cases[] = {
      {0, 10, 3, 3}, {0, 1, 3, 1}, {5, -5, 2, 3}, {0, 0, 1, 0}, {-1, -1.5f, 1, -1.5f},
  };
  for (const auto& c : cases) EXPECT_EQ(Mathf::MoveTowards(c.a, c.b, c.c), c.expected) << c.a << " " << c.b;
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  // The turn is +20 degrees, so a step of 30 reaches the target and returns it as passed in: 10,
  // not 370.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
}

TEST(Mathf, RoundsHalvesToEven) {
  // 0.49999997 and 8388609 catch rounding done as floor(x + 0.5): in float the first sum rounds to
  // 1, and the second, above 2^23 where floats have no fraction, rounds to 8388610.
  const struct {
    float in;
    int expected;
  } cases[] = {
      {0.5f, 0}, {1.5f, 2},   {2.5f, 2}, {-0.5f, 0},       {-1.5f, -2}, {-2.5f, -2}, {3.5f, 4},
      {2.6f, 3}, {-2.6f, -3}, {2.4f, 2}, {0.49999997f, 0}, {60.5f, 60}, {59.5f, 60}, {8388609.0f, 8388609},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.expected) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.expected)) << c.in;
  }
  // Converting NaN or an out-of-range float to int is undefined in C++, so NaN must be mapped to 0
  // and large values must stop at the int limits.
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Mathf::RoundToInt(1e10f), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::RoundToInt(-1e10f), std::numeric_limits<int>::min());
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
}

TEST(Mathf, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(Mathf, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // The tolerance grows with the values: a gap of 0.5 passes at 1e6, while 0.001 fails at 1.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, AngleConstants) {
  EXPECT_FLOAT_EQ(Mathf::Deg2Rad, 0.017453292f);
  EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.29578f);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershootAndRespectsMaxSpeed) {
  float x = 0.0f;
  float velocity = 0.0f;
  const float dt = 0.02f;
  // 500 steps of 0.02 make 10 seconds, long against the smoothing time of 0.3, so x must have
  // settled by the end.
  for (int i = 0; i < 500; ++i) {
    const float before = x;
    x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, 20.0f, dt);
    ASSERT_LE(x, 10.0f) << "step " << i;
    ASSERT_GE(x, before) << "step " << i;
    // The extra 0.1 % leaves room for rounding in the subtraction and division.
    ASSERT_LE((x - before) / dt, 20.0f * 1.001f) << "step " << i;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);

  // With a low speed limit the approach takes about distance / speed.
  float slow = 0.0f;
  float slowVelocity = 0.0f;
  for (int i = 0; i < 50; ++i) slow = Mathf::SmoothDamp(slow, 100.0f, slowVelocity, 1.0f, 5.0f, dt);
  // 50 steps make one second, so a speed limit of 5 allows at most 5 of the 100 units.
  EXPECT_LE(slow, 5.0f);
  EXPECT_GT(slow, 2.0f);

  // No time step: no change and no division by zero.
  float v = 3.0f;
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, v, 0.5f, 0.0f), 1.0f);
  EXPECT_EQ(v, 3.0f);
}

}  // namespace
