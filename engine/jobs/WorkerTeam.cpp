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
constexpr int kSpinsBeforeYield = 256;
constexpr std::uint64_t kClosed = 0xffffffffu;
}  // namespace

namespace {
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
  active_.store(true, std::memory_order_release);
  active_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerTeam::StartThreads() {
  if (!threads_.empty() || threadTarget_ == 0) return;
  threads_.reserve(threadTarget_);
  for (std::size_t i = 0; i < threadTarget_; ++i) {
    threads_.emplace_back([this, slot = static_cast<int>(i) + 1] { WorkerMain(slot); });
  }
}

void WorkerTeam::BeginSection() {
  StartThreads();
  active_.store(true, std::memory_order_release);
  active_.notify_all();
}

void WorkerTeam::EndSection() {
  if (!active_.load(std::memory_order_relaxed)) return;  // no section to end: nobody lingers
  lingerUntil_.store(Now() + linger_.count(), std::memory_order_relaxed);
  active_.store(false, std::memory_order_release);
}

void WorkerTeam::WorkerMain(int slot) {
  std::uint32_t seen = loop_.load(std::memory_order_acquire);
  int idle = 0;
  while (!quit_.load(std::memory_order_acquire)) {
    if (!active_.load(std::memory_order_acquire)) {
      if (Now() < lingerUntil_.load(std::memory_order_relaxed)) {
        std::this_thread::yield();  // lingering: the next section may start any moment
      } else {
        active_.wait(false, std::memory_order_acquire);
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

void WorkerTeam::Participate(std::uint32_t loop, int slot) {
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
