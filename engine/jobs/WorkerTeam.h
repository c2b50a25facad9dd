#pragma once

#include <atomic>
#include <chrono>
#include <memory>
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

  /// Wakes `threads` of the team's threads (all when more or below 0): they spin, waiting for
  /// loops, until EndSection; the others sleep on (a section of a few large pieces has no work for
  /// them, and spinning threads slow the busy ones that share their cores).
  void BeginSection(int threads = -1);
  void EndSection();
  bool inSection() const { return awake_.load(std::memory_order_relaxed) > 0; }

  /// A section for the length of a scope: BeginSection(threads) now, EndSection at its end; no
  /// section at all when `wanted` is false.
  class Section {
   public:
    Section(WorkerTeam& team, int threads, bool wanted = true) : team_(team), began_(wanted) {
      if (began_) team_.BeginSection(threads);
    }
    ~Section() {
      if (began_) team_.EndSection();
    }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

   private:
    WorkerTeam& team_;
    bool began_;
  };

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

  /// Runs body(i, slot) for every i in [0, count), one task per index, where index i goes to slot
  /// i mod (threadCount() + 1) unless another thread gets there first (a late or busy one): a loop
  /// run again and again over the same few large pieces (one soft body per index) then finds each
  /// piece on the core that touched it last. Up to 64 indices keep that order; more run as
  /// ParallelFor with batches of one.
  template <class Body>
  void ParallelForEach(int count, const Body& body) {
    static_assert(std::is_invocable_v<const Body&, int, int>, "body(index, slot)");
    RunEach(count, [](const void* c, int b, int, int s) { (*static_cast<const Body*>(c))(b, s); }, &body);
  }

 private:
  using BatchFunction = void (*)(const void* context, int begin, int end, int slot);

  void Run(int count, int batchSize, BatchFunction fn, const void* context);
  void RunEach(int count, BatchFunction fn, const void* context);
  /// Claims and runs free indices of the open per-index loop, this slot's own first.
  void ParticipateEach(int slot);
  void StartThreads();
  void WorkerMain(int slot);
  /// Claims and runs batches of the loop published as `loop` until none is left.
  void Participate(std::uint32_t loop, int slot);
  static void RunBatch(BatchFunction fn, const void* context, int begin, int end, int slot);

  std::size_t threadTarget_ = 0;
  std::chrono::nanoseconds linger_;
  std::atomic<std::int64_t> lingerUntil_{0};  // steady-clock nanoseconds; spin until then
  std::vector<std::thread> threads_;
  std::atomic<int> awake_{0};        // team threads awake for the current section (slots 1..awake_)
  /// Where a team thread sleeps: woken one by one, only the threads a section wants.
  struct alignas(64) Seat {
    std::atomic<std::uint32_t> bell{0};
    std::atomic<bool> asleep{false};
  };
  std::unique_ptr<Seat[]> seats_;  // by slot (0 unused)
  std::atomic<int> lingering_{0};    // slots 1..lingering_ spin on after a section until lingerUntil_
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
  // The per-index loop's claims, one bit per index: all set but while such a loop is open, when
  // the bits of its indices start clear (so between loops nothing can be claimed).
  std::atomic<std::uint64_t> eachClaims_{~std::uint64_t{0}};
};

}  // namespace engine::jobs
