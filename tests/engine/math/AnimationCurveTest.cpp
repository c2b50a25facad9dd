/*
 * Checks keyframe curves: Evaluate finds the pair of keys around a time and blends them with a
 * Hermite curve, holds the end values outside the keys, and gives 0 for an empty curve. Keys are
 * kept in time order whether they come through the constructor or AddKey, and both lookup and key
 * indices depend on that order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EmptyAndSingleKey) {
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
  const AnimationCurve one({Keyframe{2, 7, 5, 5}});
  EXPECT_EQ(one.Evaluate(-10), 7.0f);
  EXPECT_EQ(one.Evaluate(2), 7.0f);
  EXPECT_EQ(one.Evaluate(10), 7.0f);
}

TEST(AnimationCurve, HermiteBetweenKeysWithTangentsPerTimeUnit) {
  // Keys (0, 0) leaving with slope 1 and (2, 4) arriving flat; interval 2.
  const AnimationCurve curve({Keyframe{0, 0, 0, 1}, Keyframe{2, 4, 0, 0}});
  // s = 0.5: h00 0.5, h10 0.125, h01 0.5, h11 -0.125 -> 0.125 * 2 * 1 + 0.5 * 4 = 2.25.
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 2.25f);
  // s = 0.25: h10 0.140625, h01 0.15625 -> 0.140625 * 2 + 0.15625 * 4 = 0.90625.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.90625f);
  // The slope leaving the first key is its tangent, not the tangent times the interval.
  EXPECT_NEAR(curve.Evaluate(1e-3f) / 1e-3f, 1.0f, 1e-2f);
  // Held at the end values outside the keys.
  EXPECT_EQ(curve.Evaluate(-1), 0.0f);
  EXPECT_EQ(curve.Evaluate(5), 4.0f);
  // A NaN time gives a finite result instead of spreading into the caller's values.
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurve, PicksTheSegmentAndHitsEveryKey) {
  const AnimationCurve curve({Keyframe{2, 5, 0, 0}, Keyframe{0, 1, 0, 0}, Keyframe{1, 3, 0, 0}});  // unsorted
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys()[0].time, 0.0f);
  EXPECT_EQ(curve.Evaluate(0), 1.0f);
  EXPECT_EQ(curve.Evaluate(1), 3.0f);
  EXPECT_EQ(curve.Evaluate(2), 5.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 4.0f);  // flat tangents: smoothstep midpoint

  // An infinite leaving tangent turns the segment into a step: the first value holds until the
  // next key, so 0.9 still gives 1.
  const AnimationCurve stepped(
      {Keyframe{0, 1, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 2, 0, 0}});
  EXPECT_EQ(stepped.Evaluate(0.9f), 1.0f);
}

TEST(AnimationCurve, LinearAndConstantConstructors) {
  // The slope is (0.3 - 1) / 100 = -0.007, so time 25 gives 1 - 0.175 = 0.825.
  const AnimationCurve steer = AnimationCurve::Linear(0, 1, 100, 0.3f);
  const float cases[][2] = {{-5, 1}, {0, 1}, {25, 0.825f}, {50, 0.65f}, {100, 0.3f}, {150, 0.3f}};
  for (const auto& c : cases) EXPECT_NEAR(steer.Evaluate(c[0]), c[1], 1e-6f) << c[0];
  EXPECT_NEAR(AnimationCurve::Linear(4, 2, 0, 0).Evaluate(1), 0.5f, 1e-6f);  // given end first
  // Equal start and end times collapse into one key.
  EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 3).length(), 1);
  const AnimationCurve flat = AnimationCurve::Constant(0, 10, 3);
  EXPECT_EQ(flat.Evaluate(4.2f), 3.0f);
  EXPECT_EQ(flat.length(), 2);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRejectsDuplicates) {
  AnimationCurve curve;
  // Returns the index where the key landed. Time 0 goes in front of time 2, so the second call
  // also gives 0.
  EXPECT_EQ(curve.AddKey(2, 20), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(Keyframe{1, 10, 0, 0}), 1);
  // A time already taken is refused with -1, and the existing key keeps its value of 10.
  EXPECT_EQ(curve.AddKey(1, 99), -1);
  EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys()[1], (Keyframe{1, 10, 0, 0}));
  EXPECT_EQ(curve.keys()[2].time, 2.0f);
  curve.RemoveKey(0);
  // An index past the end is ignored.
  curve.RemoveKey(7);
  EXPECT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.Evaluate(0), 10.0f);
}

}  // namespace
