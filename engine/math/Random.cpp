/*
 * The function-local static is constructed once even if threads race here; later draws are
 * unguarded.
 */
#include "engine/math/Random.h"

#include <random>

namespace engine {

RandomGenerator& Random::Default() {
  static RandomGenerator generator{std::random_device{}()};
  return generator;
}

}  // namespace engine
