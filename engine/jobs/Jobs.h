#pragma once

#include <array>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/jobs/JobHandle.h"

/// Jobs over oneTBB: single jobs and parallel-for jobs with dependencies.
///
/// Every Schedule call returns at once. A job starts only after the job it depends on completed,
/// runs on the task arena's worker threads (or on a thread that completes it first) and releases
/// its own dependents when it ends. An exception thrown by a job body is caught, logged as an error
/// line, and the job counts as complete. Job bodies must not block on other jobs.
namespace engine::jobs {

namespace detail {
using BatchFunction = void (*)(const void* context, int begin, int end);
/// Runs fn(context, begin, end) over [0, count) in batches of at most batchSize indices, in parallel.
void RunBatches(int count, int batchSize, BatchFunction fn, const void* context);
JobHandle ScheduleWork(std::function<void()> work, std::span<const JobHandle> dependsOn);
}  // namespace detail

/// Schedules body(begin, end) over [0, count) in batches of at most batchSize indices (a batch size
/// below 1 counts as 1), after dependsOn completed. The body is called concurrently from several
/// threads, so it must be callable as const; it is copied into the job. This is the fast path for
/// hot loops: one call per batch, not one per index.
template <class Body>
JobHandle ScheduleParallelForBatch(int count, int batchSize, Body body, JobHandle dependsOn = {}) {
  static_assert(std::is_invocable_v<const Body&, int, int>, "body(begin, end) must be const-callable");
  const std::array<JobHandle, 1> deps{std::move(dependsOn)};
  if (count <= 0) return detail::ScheduleWork({}, deps);
  return detail::ScheduleWork(
      [count, batchSize, body = std::move(body)] {
        detail::RunBatches(
            count, batchSize,
            [](const void* context, int begin, int end) { (*static_cast<const Body*>(context))(begin, end); },
            &body);
      },
      deps);
}

/// Schedules body(i) for every i in [0, count), in batches of batchSize indices, after dependsOn.
JobHandle ScheduleParallelFor(int count, int batchSize, std::function<void(int)> body,
                              JobHandle dependsOn = {});

/// Schedules one job that runs `body` once after dependsOn completed.
JobHandle Schedule(std::function<void()> body, JobHandle dependsOn = {});

/// A handle that completes when every given handle has completed.
JobHandle Combine(std::span<const JobHandle> handles);

template <class... More>
JobHandle Combine(const JobHandle& a, const JobHandle& b, const More&... more) {
  const std::array<JobHandle, 2 + sizeof...(More)> handles{a, b, more...};
  return Combine(std::span<const JobHandle>(handles));
}

/// Runs `body` now on the calling thread (an exception is logged like a scheduled job's).
void Run(const std::function<void()>& body);

}  // namespace engine::jobs
