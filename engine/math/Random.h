#pragma once

#include <cstdint>

#include "engine/math/RandomGenerator.h"

namespace engine {

/// The engine's default random numbers: static calls on one process-wide generator (a documented
/// singleton), seeded from the system's entropy source at first use. Tests call InitState to get a
/// repeatable sequence. Not synchronised: use it from the main thread; jobs that need random
/// numbers own a RandomGenerator.
class Random {
 public:
  Random() = delete;

  static void InitState(int seed) { Default().InitState(static_cast<std::uint32_t>(seed)); }
  /// A whole number in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive) { return Default().Range(minInclusive, maxExclusive); }
  /// A number between the two limits, both included.
  static float Range(float minInclusive, float maxInclusive) {
    return Default().Range(minInclusive, maxInclusive);
  }
  /// A number in [0, 1], both ends included.
  static float value() { return Default().value(); }

  /// The process-wide generator behind the static calls.
  static RandomGenerator& Default();
};

}  // namespace engine
