/*
 * Keeps a oneTBB parallelism limit in force for as long as its JobSystem lives.
 */
#include "engine/jobs/JobSystem.h"

#include <oneapi/tbb/global_control.h>

#include <cstddef>

namespace engine::jobs {

struct JobSystem::Limit {
  explicit Limit(int threads)
      : control(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(threads)) {}
  tbb::global_control control;
};

JobSystem::JobSystem(int threadCount) {
  if (threadCount > 0) limit_ = std::make_unique<Limit>(threadCount);
}

// Defaulted here, where Limit is a complete type, because unique_ptr must see its destructor to
// delete it.
JobSystem::~JobSystem() = default;

int JobSystem::ThreadCount() {
  return static_cast<int>(tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism));
}

}  // namespace engine::jobs
