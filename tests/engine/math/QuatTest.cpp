/*
 * Checks the quaternion helpers against turns known by hand, against each other and against
 * HandEuler, which does the same rotation without quaternions. Rotations are compared through
 * SameRotation, which treats q and -q as equal, or by turning vectors and comparing those with
 * Near. Exact equality is kept for results that must come back without rounding, such as identity
 * for degenerate input. Angles are in degrees, with +Z as forward, +X as right and +Y as up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/RandomGenerator.h"
#include "tests/engine/math/MathTestUtil.h"

namespace {

using engine::Mathf;
using engine::Quat;
using engine::Quaternion;
using engine::Vec3;
using engine::Vector3;
using math_test::Near;
using math_test::SameRotation;

// Ry(y) * Rx(x) * Rz(z) applied to v, written out by hand from the axis rotations of the
// left-handed convention (+Y turns +Z to +X, +X turns +Z to -Y, +Z turns +X to +Y).
Vector3 HandEuler(float xDeg, float yDeg, float zDeg, Vector3 v) {
  // The trigonometry and the sums run in double, so this reference adds little rounding of its own
  // to the compared difference.
  const double x = xDeg * Mathf::Deg2Rad, y = yDeg * Mathf::Deg2Rad, z = zDeg * Mathf::Deg2Rad;
  const double cz = std::cos(z), sz = std::sin(z), cx = std::cos(x), sx = std::sin(x), cy = std::cos(y),
               sy = std::sin(y);
  // The rightmost factor acts first, so z comes before x and x before y; another order gives other
  // results for combined angles. With z = 90, (1, 0, 0) becomes (0, 1, 0).
  const double ax = cz * v.x - sz * v.y, ay = sz * v.x + cz * v.y, az = v.z;  // Rz
  // With x = 90, (0, 0, 1) becomes (0, -1, 0): +Z turns down.
  const double bx = ax, by = cx * ay - sx * az, bz = sx * ay + cx * az;       // Rx
  // With y = 90, (0, 0, 1) becomes (1, 0, 0): +Z turns right.
  return Vector3(static_cast<float>(cy * bx + sy * bz), static_cast<float>(by),
                 static_cast<float>(-sy * bx + cy * bz));  // Ry
}

TEST(QuatEuler, SingleAxisTurnsFollowTheConventions) {
  // The rows with one angle fix the sign of each axis. The last two rows fix the order: with y
  // applied before x, the first of them would end at right instead of down.
  const struct {
    Vector3 euler, in, expected;
  } cases[] = {
      {{0, 90, 0}, Vec3::forward, Vec3::right}, {{0, -90, 0}, Vec3::forward, Vec3::left},
      {{90, 0, 0}, Vec3::forward, Vec3::down},  {{-90, 0, 0}, Vec3::forward, Vec3::up},
      {{0, 0, 90}, Vec3::right, Vec3::up},      {{0, 180, 0}, Vec3::forward, Vec3::back},
      {{90, 90, 0}, Vec3::forward, Vec3::down},  // x first turns forward down; y then leaves it
      {{0, 90, 90}, Vec3::up, Vec3::forward},    // z first turns up to left; y turns left to forward
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(Quat::Euler(c.euler) * c.in, c.expected)) << math_test::Text(c.euler);
  }
}

TEST(QuatEuler, CombinedAnglesComposeYThenXThenZ) {
  const Vector3 vectors[] = {Vec3::forward, Vec3::right, Vec3::up, {0.3f, -1.2f, 2.5f}};
  const Quaternion q = Quat::Euler(30, 45, 60);
  const Quaternion composed =
      Quat::AngleAxis(45, Vec3::up) * Quat::AngleAxis(30, Vec3::right) * Quat::AngleAxis(60, Vec3::forward);
  EXPECT_TRUE(SameRotation(q, composed, 1e-4f));
  for (const Vector3& v : vectors) EXPECT_TRUE(Near(q * v, HandEuler(30, 45, 60, v))) << math_test::Text(v);
  // Negative angles and angles beyond a full turn need no wrapping beforehand; 400 acts like 40.
  EXPECT_TRUE(Near(Quat::Euler(-170, 400, 12.5f) * vectors[3], HandEuler(-170, 400, 12.5f, vectors[3])));
}

TEST(QuatEuler, ReadBackLiesIn0To360WithGimbalLockFoldedIntoY) {
  // Several angle triples describe one rotation, so the expected triple may differ from the input.
  // x = 100 lies past the pole and comes back as 80 with y and z turned by 180. At x = 90 only y -
  // z matters, so 30 and 20 fold into y = 10, z = 0; at x = -90 it is the sum, y = 50.
  const struct {
    Vector3 in, expected;
  } cases[] = {
      {{30, 45, 60}, {30, 45, 60}},  {{-30, -45, -60}, {330, 315, 300}}, {{0, 370, 0}, {0, 10, 0}},
      {{100, 0, 0}, {80, 180, 180}}, {{180, 0, 0}, {0, 180, 180}},       {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},   {{-90, 30, 20}, {270, 50, 0}},      {{0, -90, 0}, {0, 270, 0}},
  };
  for (const auto& c : cases) {
    const Vector3 e = Quat::EulerAngles(Quat::Euler(c.in));
    for (int i = 0; i < 3; ++i) {
      // DeltaAngle counts 359.9999 and 0 as close, so rounding across the wrap does not fail a
      // row.
      EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.expected[i]), 0.0f, 1e-3f)
          << math_test::Text(c.in) << " axis " << i;
    }
  }
  EXPECT_EQ(Quat::EulerAngles(Quat::identity), Vec3::zero);
  // Wrapping -1e-6 by adding 360 rounds to exactly 360 in float, yet the result must stay below
  // 360.
  const Vector3 tiny = Quat::EulerAngles(Quat::Euler(0, -1e-6f, 0));
  EXPECT_GE(tiny.y, 0.0f);
  EXPECT_LT(tiny.y, 360.0f);
}

TEST(QuatEuler, EulerOfEulerAnglesReproducesTheRotation) {
  // The x values hold both poles, angles 0.001 to 0.01 degrees beside them and angles past them,
  // where reading Euler angles back is most delicate.
  const float xs[] = {-180, -135, -90, -89.999f, -45, 0, 30, 89.99f, 90, 90.001f, 120, 180, 270};
  const float ys[] = {-200, 0, 45, 180, 359};
  const float zs[] = {-90, 0, 10, 179};
  // The rotation has to survive the round trip, not the triple itself, and each angle read back
  // must lie in [0, 360).
  auto check = [](const Quaternion& q) {
    const Vector3 e = Quat::EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    EXPECT_TRUE(SameRotation(Quat::Euler(e), q, 1e-3f)) << math_test::Text(e);
  };
  for (float x : xs)
    for (float y : ys)
      for (float z : zs) check(Quat::Euler(x, y, z));

  // A fixed seed gives the same 500 rotations on each run, so a failure can be repeated.
  engine::RandomGenerator random(1234);
  for (int i = 0; i < 500; ++i) {
    const Quaternion q(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                       random.Range(-1.0f, 1.0f));
    check(Quat::Normalize(q));
  }
}

TEST(QuatLookRotation, RegularAndDegenerateCases) {
  // A forward that is zero or as short as 1e-6 gives identity, whatever up is. When up is zero or
  // parallel to forward it cannot fix the roll, and the expected result is the shortest turn from
  // +Z, for example -90 about x for straight up. "rolled" needs -90 about z because that turns +Y
  // to +X.
  const struct {
    const char* name;
    Vector3 forward, up;
    Quaternion expected;
  } cases[] = {
      {"ahead", Vec3::forward, Vec3::up, Quat::identity},
      {"right", {5, 0, 0}, Vec3::up, Quat::Euler(0, 90, 0)},
      {"behind", Vec3::back, Vec3::up, Quat::Euler(0, 180, 0)},
      {"up not perpendicular", Vec3::forward, {0, 1, 1}, Quat::identity},
      {"rolled", Vec3::forward, Vec3::right, Quat::Euler(0, 0, -90)},
      {"zero forward", Vec3::zero, Vec3::up, Quat::identity},
      {"tiny forward", {0, 1e-6f, 0}, Vec3::right, Quat::identity},
      {"zero up", Vec3::right, Vec3::zero, Quat::FromToRotation(Vec3::forward, Vec3::right)},
      {"up parallel", Vec3::up, {0, 3, 0}, Quat::Euler(-90, 0, 0)},
      {"up antiparallel", Vec3::down, Vec3::up, Quat::Euler(90, 0, 0)},
      {"behind, zero up", Vec3::back, Vec3::zero, Quat::Euler(0, 180, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameRotation(Quat::LookRotation(c.forward, c.up), c.expected)) << c.name;
  }
  // The regular case turns +Z onto forward and +Y into the plane of forward and up.
  const Vector3 forward = Vec3::Normalize({1, -2, 3});
  const Vector3 up{0.2f, 1, 0.1f};
  const Quaternion q = Quat::LookRotation(forward, up);
  EXPECT_TRUE(Near(q * Vec3::forward, forward));
  // Right being perpendicular to the given up puts the turned +Y into the plane of forward and up.
  // The positive dot product below then picks the side facing up, not its opposite.
  EXPECT_NEAR(Vec3::Dot(q * Vec3::right, up), 0.0f, 1e-5f);
  EXPECT_GT(Vec3::Dot(q * Vec3::up, up), 0.0f);
}

TEST(QuatFromToRotation, ShortestTurnIncludingOppositeDirections) {
  const struct {
    // The axis of the shortest turn. Many rotations take from to to; checking that this axis stays
    // put singles out the expected one.
    Vector3 from, to, unmovedAxis;
  } cases[] = {
      {Vec3::forward, Vec3::right, Vec3::up},
      {Vec3::forward, Vec3::back, Vec3::up},  // half turn about up keeps up
      {Vec3::right, Vec3::left, Vec3::up},
      {Vec3::up, Vec3::down, Vec3::right},
  };
  for (const auto& c : cases) {
    // The factors 2 and 0.5 show that only the directions count, not the lengths.
    const Quaternion q = Quat::FromToRotation(c.from * 2.0f, c.to * 0.5f);
    EXPECT_TRUE(Near(q * c.from, c.to)) << math_test::Text(c.from) << " -> " << math_test::Text(c.to);
    EXPECT_TRUE(Near(q * c.unmovedAxis, c.unmovedAxis)) << math_test::Text(c.from);
  }
  // Almost opposite directions stay accurate.
  const Vector3 nearlyBack = Vec3::Normalize({std::sin(1e-4f), 0, -std::cos(1e-4f)});
  // The target lies 1e-4 radians off the exact opposite. Snapping to a plain half turn would miss
  // x by 1e-4, a hundred times the tolerance.
  EXPECT_TRUE(Near(Quat::FromToRotation(Vec3::forward, nearlyBack) * Vec3::forward, nearlyBack, 1e-6f));
  // A zero vector has no direction to turn from, so nothing is turned.
  EXPECT_EQ(Quat::FromToRotation(Vec3::zero, Vec3::up), Quat::identity);
}

TEST(Quat, InverseAngleAxisAndAngle) {
  const Quaternion q = Quat::Euler(10, 20, 30);
  EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::identity));
  EXPECT_TRUE(Near(Quat::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}));
  // The all-zero quaternion applies as "unchanged", and so does its inverse: no NaN.
  const Quaternion none(0, 0, 0, 0);
  EXPECT_EQ(none * Vector3(1, 2, 3), Vector3(1, 2, 3));
  EXPECT_EQ(Quat::Inverse(none) * Vector3(1, 2, 3), Vector3(1, 2, 3));

  // The axis need not have unit length, and a zero axis gives identity.
  EXPECT_TRUE(SameRotation(Quat::AngleAxis(90, {0, 5, 0}), Quat::Euler(0, 90, 0)));
  EXPECT_EQ(Quat::AngleAxis(90, Vec3::zero), Quat::identity);

  EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Euler(0, 90, 0)), 90, 1e-4f);
  // 270 degrees one way is 90 the other, and Angle reports the smaller turn.
  EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Euler(0, 270, 0)), 90, 1e-4f);
  EXPECT_NEAR(Quat::Angle(q, -q), 0, 1e-4f);
  EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Euler(0, 0.01f, 0)), 0.01f, 1e-4f);  // no dead zone
  // The two lie 359.8 degrees apart one way and 0.2 the other.
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 0, 179.9f), Quat::Euler(0, 0, -179.9f)), 0.2f, 1e-3f);
}

TEST(Quat, InterpolationTakesTheShorterArc) {
  const Quaternion a = Quat::Euler(0, 10, 0);
  const Quaternion b = Quat::Euler(0, 350, 0);
  // 10 and 350 are 20 degrees apart across 0, so the middle is 0; the long way round would give
  // 180.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::identity));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 0.5f), Quat::identity));
  EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::identity, Quat::Euler(0, 90, 0), 0.5f), Quat::Euler(0, 45, 0)));
  // Slerp clamps t, so 2 stops at the target, while SlerpUnclamped below carries on from 40 to 80.
  EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::identity, Quat::Euler(0, 90, 0), 2.0f), Quat::Euler(0, 90, 0)));
  EXPECT_TRUE(
      SameRotation(Quat::SlerpUnclamped(Quat::identity, Quat::Euler(0, 40, 0), 2.0f), Quat::Euler(0, 80, 0)));
  // A weighted sum of two different unit quaternions is shorter than 1, so Lerp has to normalize
  // its result.
  EXPECT_NEAR(glm::length(Quat::Lerp(Quat::identity, Quat::Euler(0, 120, 0), 0.3f)), 1.0f, 1e-6f);

  EXPECT_TRUE(
      SameRotation(Quat::RotateTowards(Quat::identity, Quat::Euler(0, 90, 0), 30), Quat::Euler(0, 30, 0)));
  // A step of 120 exceeds the 90 degrees left, so the target must come back exactly.
  EXPECT_EQ(Quat::RotateTowards(Quat::identity, Quat::Euler(0, 90, 0), 120), Quat::Euler(0, 90, 0));
}

}  // namespace
