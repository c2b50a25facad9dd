#include "engine/jobs/JobState.h"

#include <oneapi/tbb/task_arena.h>

#include <chrono>
#include <exception>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace engine::jobs::detail {
namespace {

/// Tasks handed to the arena that have not run yet. A job run by Complete leaves its queued task
/// behind as a no-op; at exit the process waits (briefly) until the workers have drained them, so no
/// job state is still held by the arena's queue when the program ends.
std::atomic<int> queuedTasks{0};

struct DrainQueuedTasksAtExit {
  ~DrainQueuedTasksAtExit() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (queuedTasks.load(std::memory_order_acquire) > 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
} drainQueuedTasksAtExit;

/// The arena's task for a launched job: runs it unless Complete already did, then lets it go.
struct QueuedRun {
  mutable std::shared_ptr<JobState> job;  // the arena calls tasks as const
  void operator()() const;
};

}  // namespace

JobHandle JobState::Schedule(std::function<void()> work, std::span<const JobHandle> dependsOn) {
  auto job = std::make_shared<JobState>(std::move(work));
  for (const JobHandle& handle : dependsOn) {
    const std::shared_ptr<JobState>& dependency = handle.state_;
    if (!dependency || dependency->IsDone()) continue;
    job->pending_.fetch_add(1, std::memory_order_relaxed);
    if (dependency->AddDependent(job)) {
      const std::lock_guard lock(job->mutex_);
      job->dependsOn_.push_back(dependency);
    } else {
      job->pending_.fetch_sub(1, std::memory_order_acq_rel);
    }
  }
  // Drop the wiring guard; when every dependency has already finished, this launches the job.
  if (job->pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) Launch(job);
  return JobHandle(job);
}

bool JobState::AddDependent(const std::shared_ptr<JobState>& dependent) {
  const std::lock_guard lock(mutex_);
  if (done_.load(std::memory_order_relaxed)) return false;
  dependents_.push_back(dependent);
  return true;
}

void JobState::Launch(const std::shared_ptr<JobState>& job) {
  if (!job->work_) {
    // Nothing to run (a combination, an empty range): finishing it releases its own dependents.
    if (!job->claimed_.exchange(true, std::memory_order_acq_rel)) job->Finish();
    return;
  }
  queuedTasks.fetch_add(1, std::memory_order_acq_rel);
  tbb::this_task_arena::enqueue(QueuedRun{job});
}

void QueuedRun::operator()() const {
  const std::shared_ptr<JobState> launched = std::move(job);
  launched->TryRun();
  queuedTasks.fetch_sub(1, std::memory_order_acq_rel);
}

bool JobState::TryRun() {
  if (claimed_.exchange(true, std::memory_order_acq_rel)) return false;
  Execute();
  Finish();
  return true;
}

void JobState::Execute() {
  try {
    // Isolation keeps a thread that waits inside this job's parallel loop from picking up other
    // jobs, so jobs never nest on one thread's stack.
    if (work_) tbb::this_task_arena::isolate([this] { work_(); });
  } catch (const std::exception& e) {
    Log::Error("Job failed: {}", e.what());
  } catch (...) {
    Log::Error("Job failed with an unknown exception");
  }
  work_ = nullptr;  // release what the work captured
}

void JobState::Finish() {
  std::vector<std::shared_ptr<JobState>> dependents;
  std::vector<std::shared_ptr<JobState>> dependsOn;
  {
    const std::lock_guard lock(mutex_);
    done_.store(true, std::memory_order_release);
    dependents.swap(dependents_);
    dependsOn.swap(dependsOn_);  // finished jobs keep no history alive
  }
  done_.notify_all();
  // This job reads as done before any dependent can start, so a finished job's dependencies
  // always read as done too.
  for (const std::shared_ptr<JobState>& dependent : dependents) {
    if (dependent->pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) Launch(dependent);
    dependent->pending_.notify_all();
  }
}

void JobState::Complete() {
  if (IsDone()) return;
  std::vector<std::shared_ptr<JobState>> dependsOn;
  {
    const std::lock_guard lock(mutex_);
    dependsOn = dependsOn_;
  }
  for (const std::shared_ptr<JobState>& dependency : dependsOn) dependency->Complete();
  // Every dependency is done; their threads may still be releasing this job, which takes moments.
  for (int pending = pending_.load(std::memory_order_acquire); pending != 0;
       pending = pending_.load(std::memory_order_acquire)) {
    pending_.wait(pending, std::memory_order_acquire);
  }
  // Launched: run it here, or wait for the thread that claimed it.
  if (TryRun()) return;
  while (!done_.load(std::memory_order_acquire)) done_.wait(false, std::memory_order_acquire);
}

}  // namespace engine::jobs::detail

namespace engine::jobs {

void JobHandle::Complete() const {
  if (state_) state_->Complete();
}

bool JobHandle::IsCompleted() const {
  return !state_ || state_->IsDone();
}

}  // namespace engine::jobs
