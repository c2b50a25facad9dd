#pragma once

#include <memory>

namespace engine::jobs {

/// Scoped thread limit of the job system (tests and benchmarks use it to pin the worker count).
///
/// While a JobSystem with a positive thread count lives, oneTBB runs at most that many threads at
/// once, the thread that completes a job included. JobSystem{1} runs parallel loops on one thread
/// (oneTBB may still wake a single worker to start queued jobs; a thread completing a job that has
/// not started runs it itself). The limit is process-wide (oneTBB's global control); when several
/// live at once, the smallest wins. A count of 0 sets no limit (one thread per hardware thread).
class JobSystem {
 public:
  explicit JobSystem(int threadCount = 0);
  ~JobSystem();
  JobSystem(const JobSystem&) = delete;
  JobSystem& operator=(const JobSystem&) = delete;

  /// The number of threads jobs may use now, the calling thread included.
  static int ThreadCount();

 private:
  struct Limit;
  std::unique_ptr<Limit> limit_;
};

}  // namespace engine::jobs
