#include "engine/math/RandomGenerator.h"

#include <algorithm>

namespace engine {

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  const float result = minInclusive + (maxInclusive - minInclusive) * t;
  // Keep rounding from stepping past either limit.
  return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float RandomGenerator::value() {
  // One of the 2^24 + 1 evenly spaced floats 0, 2^-24, ..., 1: each is exact, both ends included.
  constexpr std::uint32_t kSteps = 1u << 24;
  const std::uint32_t step = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(engine_);
  return static_cast<float>(step) / static_cast<float>(kSteps);
}

}  // namespace engine
