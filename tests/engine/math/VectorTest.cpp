/*
 * Checks the vector helpers on ordinary values, around their thresholds and on zero-length input,
 * which must give a defined result and not NaN. Near is used where rounding may occur, EXPECT_EQ
 * where the result must be exact, such as a target within reach. The signed angle test ties Vec3
 * to Quat, so both must keep the same turning direction.
 */
#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "tests/engine/math/MathTestUtil.h"

namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vector2;
using engine::Vector3;
using math_test::Near;

TEST(Vec3, NormalizeGivesZeroAtOrBelowTheThreshold) {
  EXPECT_TRUE(Near(Vec3::Normalize({3, 4, 0}), {0.6f, 0.8f, 0}));
  // The threshold is a length of 1e-5: 1.1e-5 is still scaled to 1, while 0.9e-5 gives zero.
  EXPECT_TRUE(Near(Vec3::Normalize({1.1e-5f, 0, 0}), {1, 0, 0}));
  EXPECT_EQ(Vec3::Normalize({0.9e-5f, 0, 0}), Vec3::zero);
  EXPECT_EQ(Vec3::Normalize({0.5e-5f, 0.5e-5f, 0.5e-5f}), Vec3::zero);  // length 0.87e-5
  EXPECT_EQ(Vec3::Normalize(Vec3::zero), Vec3::zero);
  EXPECT_TRUE(Near(Vec2::Normalize({0, -2}), Vector2{0, -1}));
  EXPECT_EQ(Vec2::Normalize({0.9e-5f, 0}), Vec2::zero);
}

TEST(Vec3, NormalizeSafeOnlyRejectsVectorsWithAVanishingSquare) {
  EXPECT_TRUE(Near(Vec3::NormalizeSafe({1e-8f, 0, 0}), {1, 0, 0}));  // far below the 1e-5 rule
  // The square, 1e-36, is still above FLT_MIN (about 1.2e-38), so the direction is kept.
  EXPECT_TRUE(Near(Vec3::NormalizeSafe({0, 1e-18f, 0}), {0, 1, 0}));
  EXPECT_EQ(Vec3::NormalizeSafe({1e-20f, 0, 0}), Vec3::zero);  // square 1e-40 underflows FLT_MIN
  // The second argument is the result for a vector that cannot be normalized; without it the
  // result is zero.
  EXPECT_EQ(Vec3::NormalizeSafe(Vec3::zero, Vec3::up), Vec3::up);
}

TEST(Vec3, AngleInDegreesIsZeroForVanishingVectors) {
  // A vector of length 1e-16 counts as zero, so its angle to up is 0 although the two are
  // perpendicular.
  const struct {
    Vector3 a, b;
    float expected;
  } cases[] = {
      {Vec3::forward, Vec3::right, 90},
      {Vec3::forward, Vec3::back, 180},
      {Vec3::forward, {0, 0, 5}, 0},
      {{1, 1, 0}, {3, 0, 0}, 45},
      {Vec3::zero, Vec3::forward, 0},
      {{1e-16f, 0, 0}, Vec3::up, 0},
      {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, 0},  // cosine rounds above 1: clamped, not NaN
  };
  for (const auto& c : cases) EXPECT_NEAR(Vec3::Angle(c.a, c.b), c.expected, 1e-3f) << math_test::Text(c.a);
}

TEST(Vec3, SignedAngleAgreesWithAngleAxis) {
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90, 1e-4f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::left, Vec3::up), -90, 1e-4f);
  const Vector3 from = Vec3::Normalize({1, 0, 2});
  const Vector3 to = Vec3::Normalize({-3, 0, -1});
  // Turning from by the measured angle must land on to; a wrong sign would end at the mirrored
  // direction.
  const float angle = Vec3::SignedAngle(from, to, Vec3::up);
  EXPECT_TRUE(Near(Quat::AngleAxis(angle, Vec3::up) * from, to));
}

TEST(Vec3, ProjectAndProjectOnPlane) {
  const Vector3 v{1, 2, 3};
  EXPECT_TRUE(Near(Vec3::ProjectOnPlane(v, Vec3::up), {1, 0, 3}));
  EXPECT_TRUE(Near(Vec3::ProjectOnPlane(v, {0, -2, 0}), {1, 0, 3}));  // normal need not be unit
  // Here v·n = 3 and n·n = 2, so 1.5 * (1, 1, 0) is taken away from (1, 2, 3).
  EXPECT_TRUE(Near(Vec3::ProjectOnPlane(v, {1, 1, 0}), {-0.5f, 0.5f, 3}));
  // A zero normal defines no plane and leaves v as it is. Project gives zero for it, so the two
  // parts still add up to v.
  EXPECT_EQ(Vec3::ProjectOnPlane(v, Vec3::zero), v);
  EXPECT_TRUE(Near(Vec3::Project(v, {0, 2, 0}), {0, 2, 0}));
  EXPECT_EQ(Vec3::Project(v, Vec3::zero), Vec3::zero);
}

TEST(Vec3, MoveTowardsAndClampMagnitudeNeverOvershoot) {
  EXPECT_TRUE(Near(Vec3::MoveTowards(Vec3::zero, {10, 0, 0}, 3), {3, 0, 0}));
  EXPECT_EQ(Vec3::MoveTowards(Vec3::zero, {1, 0, 0}, 3), Vector3(1, 0, 0));
  // The way is (3, 4, 0) with length 5, so a step of 2.5 covers half of it.
  EXPECT_TRUE(Near(Vec3::MoveTowards({1, 1, 1}, {4, 5, 1}, 2.5f), {2.5f, 3, 1}));
  EXPECT_EQ(Vec3::MoveTowards({2, 2, 2}, {2, 2, 2}, 1), Vector3(2, 2, 2));
  EXPECT_TRUE(Near(Vec3::ClampMagnitude({3, 4, 0}, 2), {1.2f, 1.6f, 0}));
  EXPECT_EQ(Vec3::ClampMagnitude({0.3f, 0.4f, 0}, 2), Vector3(0.3f, 0.4f, 0));
  // A negative limit acts like 0; scaling by it would turn the vector around.
  EXPECT_EQ(Vec3::ClampMagnitude({3, 4, 0}, -1), Vec3::zero);
}

TEST(Vec3, CrossReflectLerp) {
  EXPECT_EQ(Vec3::Cross(Vec3::right, Vec3::up), Vec3::forward);
  EXPECT_EQ(Vec3::Cross(Vec3::up, Vec3::forward), Vec3::right);
  EXPECT_TRUE(Near(Vec3::Reflect({1, -1, 0}, Vec3::up), {1, 1, 0}));
  // Lerp clamps t = 1.5 to the end point, while LerpUnclamped goes half the way further.
  EXPECT_TRUE(Near(Vec3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), {2, 4, 6}));
  EXPECT_TRUE(Near(Vec3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), {3, 6, 9}));
  EXPECT_FLOAT_EQ(Vec3::Distance({1, 2, 3}, {4, 6, 3}), 5);
}

}  // namespace
