#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine::jobs {

/// A few threads that stay awake for the length of a section, for a sequence of short parallel
/// loops with serial work in between (one physics step: probe every face, walk them, solve every
/// body, ...). The job system's workers go to sleep as soon as a loop is over, and waking a sleeping
/// thread takes longer than such a loop; a team's threads spin between the loops of a section
/// instead, and a little while after it (`linger`, so that back-to-back sections, such as the
/// fixed steps of a frame that catches up, find them awake), then sleep until the next section.
///
/// A loop never waits for a thread to wake up: the calling thread starts on the batches at once,
/// and team threads join in as they arrive, taking the next unclaimed batch. Each batch runs on
/// one thread; `slot` (0 for the calling thread, 1..threadCount() for the team) indexes per-thread
/// scratch. The loop returns when every batch is done.
///
/// One owner thread drives the team (sections and loops); it is not itself thread-safe.
class WorkerTeam {
 public:
  /// A team of `threads` threads besides the caller (below 0: the job system's thread count less
  /// one). Threads start with the first section.
  explicit WorkerTeam(int threads = -1, std::chrono::microseconds linger = std::chrono::microseconds(500));
  ~WorkerTeam();
  WorkerTeam(const WorkerTeam&) = delete;
  WorkerTeam& operator=(const WorkerTeam&) = delete;

  /// Wakes the team: its threads spin, waiting for loops, until EndSection.
  void BeginSection();
  void EndSection();
  bool inSection() const { return active_.load(std::memory_order_relaxed); }

  /// Threads besides the caller (the slots are 0..threadCount()).
  int threadCount() const { return static_cast<int>(threadTarget_); }

  /// Runs body(begin, end, slot) over [0, count) in batches of at most batchSize indices, on the
  /// calling thread and (inside a section) the team. An exception thrown by the body is logged as
  /// an error line and that batch counts as done.
  template <class Body>
  void ParallelFor(int count, int batchSize, const Body& body) {
    static_assert(std::is_invocable_v<const Body&, int, int, int>, "body(begin, end, slot)");
    Run(count, batchSize, [](const void* c, int b, int e, int s) { (*static_cast<const Body*>(c))(b, e, s); }, &body);
  }

 private:
  using BatchFunction = void (*)(const void* context, int begin, int end, int slot);

  void Run(int count, int batchSize, BatchFunction fn, const void* context);
  void StartThreads();
  void WorkerMain(int slot);
  /// Claims and runs batches of the loop published as `loop` until none is left.
  void Participate(std::uint32_t loop, int slot);
  static void RunBatch(BatchFunction fn, const void* context, int begin, int end, int slot);

  std::size_t threadTarget_ = 0;
  std::chrono::nanoseconds linger_;
  std::atomic<std::int64_t> lingerUntil_{0};  // steady-clock nanoseconds; spin until then
  std::vector<std::thread> threads_;
  std::atomic<bool> active_{false};
  std::atomic<bool> quit_{false};
  // The current loop. `cursor_` holds the loop number (high 32 bits) and the next batch (low 32);
  // a thread claims a batch by advancing it, so a batch is only ever claimed in its own loop, and
  // only while that loop's description is the one published.
  std::atomic<std::uint32_t> loop_{0};
  std::atomic<std::uint64_t> cursor_{0};
  std::atomic<int> finished_{0};
  std::atomic<BatchFunction> fn_{nullptr};
  std::atomic<const void*> context_{nullptr};
  std::atomic<int> count_{0};
  std::atomic<int> batchSize_{1};
  std::atomic<int> batches_{0};
};

}  // namespace engine::jobs
