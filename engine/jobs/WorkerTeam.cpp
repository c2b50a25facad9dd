#include "engine/jobs/WorkerTeam.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/jobs/JobSystem.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ENGINE_CPU_PAUSE() _mm_pause()
#else
#define ENGINE_CPU_PAUSE() std::this_thread::yield()
#endif

namespace engine::jobs {

namespace {
constexpr int kSpinsBeforeYield = 1 << 14;  // about a quarter of a millisecond of pauses
constexpr std::uint64_t kClosed = 0xffffffffu;

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

WorkerTeam::WorkerTeam(int threads, std::chrono::microseconds linger) : linger_(linger) {
  const int wanted = threads < 0 ? JobSystem::ThreadCount() - 1 : threads;
  threadTarget_ = static_cast<std::size_t>(std::max(0, wanted));
}

WorkerTeam::~WorkerTeam() {
  quit_.store(true, std::memory_order_release);
  awake_.store(static_cast<int>(threadTarget_) + 1);
  for (std::size_t slot = 1; slot <= threads_.size(); ++slot) {
    seats_[slot].bell.fetch_add(1);
    seats_[slot].bell.notify_one();
  }
  for (std::thread& thread : threads_) thread.join();
}

void WorkerTeam::StartThreads() {
  if (!threads_.empty() || threadTarget_ == 0) return;
  seats_ = std::make_unique<Seat[]>(threadTarget_ + 1);
  threads_.reserve(threadTarget_);
  for (std::size_t i = 0; i < threadTarget_; ++i) {
    threads_.emplace_back([this, slot = static_cast<int>(i) + 1] { WorkerMain(slot); });
  }
}

void WorkerTeam::BeginSection(int threads) {
  StartThreads();
  const int all = static_cast<int>(threadTarget_);
  const int wanted = threads < 0 || threads > all ? all : threads;
  awake_.store(std::max(wanted, 1));
  for (int slot = 1; slot <= wanted; ++slot) {
    Seat& seat = seats_[static_cast<std::size_t>(slot)];
    if (!seat.asleep.load()) continue;  // spinning already: no system call
    seat.bell.fetch_add(1);
    seat.bell.notify_one();
  }
}

void WorkerTeam::EndSection() {
  const int awake = awake_.load(std::memory_order_relaxed);
  if (awake == 0) return;  // no section to end: nobody lingers
  lingerUntil_.store(Now() + linger_.count(), std::memory_order_relaxed);
  lingering_.store(awake, std::memory_order_relaxed);
  awake_.store(0, std::memory_order_release);
}

void WorkerTeam::WorkerMain(int slot) {
  std::uint32_t seen = loop_.load(std::memory_order_acquire);
  int idle = 0;
  while (!quit_.load(std::memory_order_acquire)) {
    const int awake = awake_.load(std::memory_order_acquire);
    if (slot > awake) {
      if (awake == 0 && slot <= lingering_.load(std::memory_order_relaxed) &&
          Now() < lingerUntil_.load(std::memory_order_relaxed)) {
        ENGINE_CPU_PAUSE();  // lingering: the next section may start any moment
      } else {
        // Asleep first, then one more look: either this thread sees the section that wants it, or
        // its owner sees it asleep and rings after the bell was read (so the wait returns).
        Seat& seat = seats_[static_cast<std::size_t>(slot)];
        seat.asleep.store(true);
        const std::uint32_t bell = seat.bell.load();
        if (slot > awake_.load() && !quit_.load()) seat.bell.wait(bell);
        seat.asleep.store(false);
      }
      continue;
    }
    const std::uint32_t loop = loop_.load(std::memory_order_acquire);
    if (loop != seen) {
      seen = loop;
      idle = 0;
      Participate(loop, slot);
      continue;
    }
    // Spin a little, then offer the core to other threads between looks (a busy machine).
    if (++idle < kSpinsBeforeYield) {
      ENGINE_CPU_PAUSE();
    } else {
      std::this_thread::yield();
    }
  }
}

void WorkerTeam::RunBatch(BatchFunction fn, const void* context, int begin, int end, int slot) {
  try {
    fn(context, begin, end, slot);
  } catch (const std::exception& e) {
    Log::Error("Job failed: {}", e.what());
  } catch (...) {
    Log::Error("Job failed with an unknown exception");
  }
}

void WorkerTeam::ParticipateEach(int slot) {
  // A claim sets a clear bit; the loop's description was written before its bits were cleared,
  // and it holds until every claimed index is done, so a won claim reads it as published.
  const int slots = std::max(1, awake_.load()) + 1;
  auto tryRun = [&](int i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if ((eachClaims_.load() & bit) != 0 || (eachClaims_.fetch_or(bit) & bit) != 0) return;
    RunBatch(fn_.load(), context_.load(), i, i + 1, slot);
    finished_.fetch_add(1);
  };
  for (int i = slot; i < 64; i += slots) tryRun(i);
  for (std::uint64_t open = ~eachClaims_.load(); open != 0; open = ~eachClaims_.load()) {
    tryRun(__builtin_ctzll(open));
  }
}

void WorkerTeam::Participate(std::uint32_t loop, int slot) {
  ParticipateEach(slot);  // nothing to claim unless a per-index loop is open
  // Sequentially consistent throughout: a claim must fail once the owner has started publishing
  // the next loop (see Run), whatever of the next loop's description this thread has already seen.
  std::uint64_t cursor = cursor_.load();
  for (;;) {
    if (static_cast<std::uint32_t>(cursor >> 32) != loop) return;  // that loop is over
    const auto batch = static_cast<std::uint32_t>(cursor & 0xffffffffu);
    if (batch >= static_cast<std::uint32_t>(batches_.load())) return;
    if (!cursor_.compare_exchange_weak(cursor, cursor + 1)) continue;
    // Claimed: the loop cannot end before this batch does, so its description holds still.
    const int size = batchSize_.load();
    const int begin = static_cast<int>(batch) * size;
    const int end = std::min(count_.load(), begin + size);
    RunBatch(fn_.load(), context_.load(), begin, end, slot);
    finished_.fetch_add(1);
    cursor = cursor_.load();
  }
}

void WorkerTeam::RunEach(int count, BatchFunction fn, const void* context) {
  if (count <= 0) return;
  if (count > 64 || threads_.empty() || !inSection() || count == 1) {
    Run(count, 1, fn, context);
    return;
  }
  const std::uint32_t loop = loop_.load() + 1;
  cursor_.store((static_cast<std::uint64_t>(loop) << 32) | kClosed);  // no batch claims in this loop
  fn_.store(fn);
  context_.store(context);
  count_.store(count);
  finished_.store(0);
  eachClaims_.store(count == 64 ? std::uint64_t{0} : ~((std::uint64_t{1} << count) - 1));  // opens it
  loop_.store(loop);

  ParticipateEach(0);
  while (finished_.load() < count) ENGINE_CPU_PAUSE();
}

void WorkerTeam::Run(int count, int batchSize, BatchFunction fn, const void* context) {
  if (count <= 0) return;
  const int size = std::max(1, batchSize);
  const int batches = (count - 1) / size + 1;
  if (threads_.empty() || !inSection() || batches == 1) {
    for (int begin = 0; begin < count; begin += size) RunBatch(fn, context, begin, std::min(count, begin + size), 0);
    return;
  }
  const std::uint32_t loop = loop_.load() + 1;
  // Close the cursor to claims first (no batch index reaches the closed mark), so a thread still
  // looking at the previous loop cannot claim a batch with this loop's description.
  cursor_.store((static_cast<std::uint64_t>(loop) << 32) | kClosed);
  fn_.store(fn);
  context_.store(context);
  count_.store(count);
  batchSize_.store(size);
  batches_.store(batches);
  finished_.store(0);
  cursor_.store(static_cast<std::uint64_t>(loop) << 32);
  loop_.store(loop);

  Participate(loop, 0);
  while (finished_.load() < batches) ENGINE_CPU_PAUSE();
}

}  // namespace engine::jobs
