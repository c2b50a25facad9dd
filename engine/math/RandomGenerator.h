#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// A seeded pseudo-random number source (Mersenne Twister). The same seed gives the same sequence
/// on every run of the same build.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed) : engine_(seed) {}

  /// Restarts the sequence from `seed`.
  void InitState(std::uint32_t seed) { engine_.seed(seed); }

  /// A whole number in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  int Range(int minInclusive, int maxExclusive);
  /// A number between the two limits, both included (in either order).
  float Range(float minInclusive, float maxInclusive);
  /// A number in [0, 1], both ends included.
  float value();

 private:
  std::mt19937 engine_;
};

}  // namespace engine
