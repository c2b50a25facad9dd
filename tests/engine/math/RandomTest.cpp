/*
 * Checks the limits and the repeatability of RandomGenerator and of the static Random calls, which
 * share one process-wide generator. Fixed seeds make the sampled checks draw the same numbers on
 * each run. Code that needs repeatable static calls must call InitState first, since every earlier
 * draw moves the shared state on.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"

namespace {

using engine::Random;
using engine::RandomGenerator;

TEST(Random, IntegerRangeExcludesTheUpperLimitAndReachesEveryValue) {
  RandomGenerator random(5);
  std::array<int, 4> seen{};
  for (int i = 0; i < 4000; ++i) {
    const int v = random.Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    ++seen[v - 3];
  }
  // 4000 draws over 4 values average 1000 each; 800 allows for chance but not for a missing or
  // rare value.
  for (int count : seen) EXPECT_GT(count, 800);
  EXPECT_EQ(random.Range(5, 5), 5);
  // An empty or reversed int range returns its first argument.
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(-3, -2), -3);
  // This span is 2^32 - 1, which does not fit into an int.
  const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangeIncludesBothLimits) {
  RandomGenerator random(9);
  for (int i = 0; i < 2000; ++i) {
    const float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = random.Range(0.1f, 0.3f);
    ASSERT_GE(r, 0.1f);
    ASSERT_LE(r, 0.3f);
    // Reversed float limits still span the values between them, unlike reversed int limits.
    const float reversed = random.Range(2.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 2.0f);
  }
  EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, SameSeedSameSequence) {
  auto draw = [](RandomGenerator& g) {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) out.push_back(static_cast<float>(g.Range(0, 1000)) + g.value());
    return out;
  };
  RandomGenerator a(42), b(42), c(43);
  const auto first = draw(a);
  EXPECT_EQ(first, draw(b));
  EXPECT_NE(first, draw(c));
  a.InitState(42);
  EXPECT_EQ(first, draw(a));

  // The static calls use the process-wide generator; InitState makes them repeatable.
  Random::InitState(42);
  const auto fromDefault = draw(Random::Default());
  EXPECT_EQ(first, fromDefault);
  Random::InitState(7);
  const int x = Random::Range(0, 1000000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), x);
}

}  // namespace
