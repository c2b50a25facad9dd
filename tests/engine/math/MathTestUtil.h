/*
 * Gives the math tests readable failure text and tolerant comparisons for vectors and quaternions.
 * The comparisons return a gtest AssertionResult, so a failing EXPECT_TRUE prints both values
 * instead of just "false". Vectors are compared component by component, quaternions by the angle
 * between the rotations they stand for.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Types.h"

namespace math_test {

inline std::string Text(const engine::Vector3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

inline std::string Text(const engine::Quaternion& q) {
  std::ostringstream out;
  out << "quat(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
  return out.str();
}

inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-5f) {
  // The tolerance bounds each component on its own, not the length of the difference. A NaN
  // component compares false and so fails.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), engine::Vector3(tolerance)))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << Text(actual) << " is not within " << tolerance << " of " << Text(expected);
}

inline ::testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected,
                                       float tolerance = 1e-5f) {
  // With z = 0 on both sides the 3D overload decides; its failure text then shows three
  // components.
  return Near(engine::Vector3(actual, 0.0f), engine::Vector3(expected, 0.0f), tolerance);
}

/// Whether two quaternions describe the same rotation (q and -q do), within `degrees`.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                               const engine::Quaternion& expected, float degrees = 1e-3f) {
  const float angle = engine::Quat::Angle(actual, expected);
  // A NaN angle fails this comparison and is reported.
  if (angle <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Text(actual) << " is " << angle << " degrees from " << Text(expected);
}

}  // namespace math_test
