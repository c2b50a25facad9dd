#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/jobs/JobHandle.h"

namespace engine::jobs::detail {

/// Internal state of one job: its work, the jobs it waits for and the jobs waiting for it.
///
/// A job is launched by continuation: when its last dependency finishes, that dependency's thread
/// queues it on the task arena (or, for a job without work, finishes it on the spot). No thread ever
/// blocks waiting for a dependency. Whoever claims a launched job first runs it: a worker thread
/// from the queue, or a thread calling Complete.
class JobState {
 public:
  explicit JobState(std::function<void()> work) : work_(std::move(work)) {}

  /// Creates a job that runs `work` (may be empty) once every handle in `dependsOn` completed.
  static JobHandle Schedule(std::function<void()> work, std::span<const JobHandle> dependsOn);

  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  void Complete();
  /// Runs the job on the calling thread unless another thread claimed it first.
  bool TryRun();

 private:
  static void Launch(const std::shared_ptr<JobState>& job);
  /// Registers `dependent` to be released when this job finishes; false when it already finished.
  bool AddDependent(const std::shared_ptr<JobState>& dependent);
  void Execute();
  void Finish();

  std::function<void()> work_;
  std::atomic<int> pending_{1};  // unfinished dependencies, plus one while the job is being wired
  std::atomic<bool> claimed_{false};
  std::atomic<bool> done_{false};

  std::mutex mutex_;  // guards the two lists; done_ is set under it, so AddDependent sees it
  std::vector<std::shared_ptr<JobState>> dependents_;  // guarded by mutex_
  std::vector<std::shared_ptr<JobState>> dependsOn_;   // guarded by mutex_; dropped once finished
};

}  // namespace engine::jobs::detail
