/*
 * Turns the scheduling calls into work functions with dependencies for JobState, and runs parallel
 * loops through oneTBB. The per-index loop is built on the batch one, so a std::function call is
 * paid per index inside each batch.
 */
#include "engine/jobs/Jobs.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/jobs/JobState.h"

namespace engine::jobs {

namespace detail {

// Ranges are halved until they fit, so batches may be smaller than asked: 10 indices with a batch
// size of 4 run as 2, 3, 2 and 3.
void RunBatches(int count, int batchSize, BatchFunction fn, const void* context) {
  // The simple partitioner splits down to the grain size, so every batch holds at most batchSize
  // indices, and idle threads steal whole batches.
  tbb::parallel_for(
      tbb::blocked_range<int>(0, count, static_cast<std::size_t>(std::max(1, batchSize))),
      [fn, context](const tbb::blocked_range<int>& range) { fn(context, range.begin(), range.end()); },
      tbb::simple_partitioner{});
}

JobHandle ScheduleWork(std::function<void()> work, std::span<const JobHandle> dependsOn) {
  return JobState::Schedule(std::move(work), dependsOn);
}

}  // namespace detail

JobHandle ScheduleParallelFor(int count, int batchSize, std::function<void(int)> body, JobHandle dependsOn) {
  // Calling an empty function would throw for each index; a zero count still yields a job that
  // waits for dependsOn.
  if (!body) count = 0;
  return ScheduleParallelForBatch(
      count, batchSize,
      [body = std::move(body)](int begin, int end) {
        for (int i = begin; i < end; ++i) body(i);
      },
      std::move(dependsOn));
}

JobHandle Schedule(std::function<void()> body, JobHandle dependsOn) {
  const std::array<JobHandle, 1> deps{std::move(dependsOn)};
  return detail::ScheduleWork(std::move(body), deps);
}

JobHandle Combine(std::span<const JobHandle> handles) {
  // The job has no work of its own, only the dependencies.
  return detail::ScheduleWork({}, handles);
}

void Run(const std::function<void()>& body) {
  if (!body) return;
  try {
    body();
  } catch (const std::exception& e) {
    Log::Error("Job failed: {}", e.what());
  } catch (...) {
    Log::Error("Job failed with an unknown exception");
  }
}

}  // namespace engine::jobs
