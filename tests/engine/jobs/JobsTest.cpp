/*
 * Exercises the job scheduler through its handles: work is scheduled with an optional dependency,
 * and Complete returns once that work and what it depends on are done. Job bodies capture locals
 * by reference, so each test completes its jobs before those locals go out of scope. Latches hold
 * a job back where a test has to observe an unfinished state, and repeated rounds give
 * timing-dependent errors a chance to appear.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/Jobs.h"

namespace engine::jobs {
namespace {

// Gives multiples of 0.5, which a float holds exactly at these sizes, so results can be compared
// with ==. It is at least 1 for the indices used, so the fill value -1 exposes an index that no
// job wrote.
float Value(int i) {
  return static_cast<float>(i) * 0.5f + 1.0f;
}

TEST(Jobs, ParallelForMatchesSequentialLoop) {
  // 156 batches of 64 cover 9984 indices and leave a short last batch of 23.
  constexpr int kCount = 10007;  // not a multiple of the batch
  std::vector<float> expected(kCount);
  for (int i = 0; i < kCount; ++i) expected[i] = Value(i);

  std::vector<float> perIndex(kCount, -1.0f);
  JobHandle a = ScheduleParallelFor(kCount, 64, [&](int i) { perIndex[i] = Value(i); });
  std::vector<float> perBatch(kCount, -1.0f);
  JobHandle b = ScheduleParallelForBatch(kCount, 64, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) perBatch[i] = Value(i);
  });
  // Both loops may be in flight together; they write to separate vectors, so they need no ordering
  // between them.
  a.Complete();
  b.Complete();
  EXPECT_EQ(perIndex, expected);
  EXPECT_EQ(perBatch, expected);
}

TEST(Jobs, BatchesCoverTheRangeOnceAndRespectTheBatchSize) {
  struct Case {
    int count, batch;
  };
  // A batch size of zero or less counts as 1, so {7, 0} must arrive in batches of one index.
  for (const Case c : {Case{1000, 64}, Case{10, 64}, Case{64, 64}, Case{7, 0}, Case{5, -3}}) {
    std::mutex mutex;
    std::vector<std::pair<int, int>> batches;
    ScheduleParallelForBatch(c.count, c.batch, [&](int begin, int end) {
      // Batches can run at the same time, and growing a shared vector is not thread-safe. Their
      // order is also arbitrary, which is why the check below counts hits per index instead of
      // comparing sequences.
      const std::lock_guard lock(mutex);
      batches.emplace_back(begin, end);
    }).Complete();
    std::vector<int> hits(c.count, 0);
    for (auto [begin, end] : batches) {
      EXPECT_LE(end - begin, std::max(1, c.batch)) << c.count << "/" << c.batch;
      for (int i = begin; i < end; ++i) ++hits[i];
    }
    EXPECT_EQ(hits, std::vector<int>(c.count, 1)) << c.count << "/" << c.batch;
    // When the batch size reaches the count, as in {10, 64} and {64, 64}, the whole range must
    // come in a single call.
    if (c.batch >= c.count) {
      EXPECT_EQ(batches, (std::vector<std::pair<int, int>>{{0, c.count}}));
    }
  }
}

TEST(Jobs, EmptyRangeRunsNothingButWaitsForItsDependency) {
  std::atomic<int> calls{0};
  ScheduleParallelFor(0, 64, [&](int) { ++calls; }).Complete();
  EXPECT_EQ(calls, 0);

  // Keeps the first job unfinished until the test lets go, so the check that the empty loop is
  // still pending does not depend on timing.
  std::latch release(1);
  std::atomic<bool> firstDone{false};
  const JobHandle first = Schedule([&] {
    release.wait();
    firstDone = true;
  });
  const JobHandle empty = ScheduleParallelFor(
      0, 64, [&](int) { ++calls; }, first);
  EXPECT_FALSE(empty.IsCompleted());
  release.count_down();
  empty.Complete();
  EXPECT_TRUE(firstDone);
  EXPECT_EQ(calls, 0);
}

TEST(Jobs, ChainSeesEachPredecessorsWrites) {
  constexpr int kCount = 4096;
  for (int round = 0; round < 200; ++round) {
    std::vector<int> a(kCount, 0), b(kCount, 0), c(kCount, 0);
    const JobHandle ha = ScheduleParallelFor(kCount, 64, [&](int i) { a[i] = i + round; });
    const JobHandle hb = ScheduleParallelFor(
        kCount, 64, [&](int i) { b[i] = a[i] * 2; }, ha);
    const JobHandle hc = ScheduleParallelFor(
        kCount, 64, [&](int i) { c[i] = b[i] + 1; }, hb);
    hc.Complete();
    // Finishing the tail implies that everything before it in the chain has finished, without
    // completing those handles separately.
    ASSERT_TRUE(ha.IsCompleted());
    ASSERT_TRUE(hb.IsCompleted());
    // For round 3 and index 5: a = 8, b = 16, c = 17, which is (5 + 3) * 2 + 1. A step that
    // started too early would read zeros from the fresh vectors and give a different number.
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(c[i], (i + round) * 2 + 1) << "round " << round << " i " << i;
  }
}

TEST(Jobs, LongChainsOnTwoThreadsNeitherDeadlockNorReorder) {
  // Workers never wait for dependencies, so many chains longer than the thread count still finish.
  const JobSystem limit(2);
  EXPECT_EQ(JobSystem::ThreadCount(), 2);
  constexpr int kChains = 8, kLength = 200;
  std::vector<std::vector<int>> order(kChains);
  std::vector<JobHandle> tails;
  for (int chain = 0; chain < kChains; ++chain) {
    // A default handle counts as complete, so the first step of each chain has nothing to wait
    // for.
    JobHandle previous;
    for (int step = 0; step < kLength; ++step) {
      // The chain and step numbers are captured by value because the loop moves on before the job
      // runs. The push needs no lock: steps of one chain run one after another, and each chain has
      // its own vector.
      previous = Schedule([&order, chain, step] { order[chain].push_back(step); }, previous);
    }
    tails.push_back(previous);
  }
  Combine(tails).Complete();
  for (const std::vector<int>& steps : order) {
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(kLength));
    for (int step = 0; step < kLength; ++step) ASSERT_EQ(steps[step], step);
  }
}

TEST(Jobs, CombineCompletesWhenAllHave) {
  std::vector<int> left(500, 0), right(300, 0);
  const JobHandle l = ScheduleParallelFor(500, 32, [&](int i) { left[i] = 1; });
  const JobHandle r = ScheduleParallelFor(300, 32, [&](int i) { right[i] = 2; });
  const JobHandle none;
  // A plain int is enough: one job writes it, and the test reads it only after Complete. That job
  // in turn reads both vectors only after their loops have finished.
  int sum = 0;
  const JobHandle after = Schedule(
      [&] {
        for (int v : left) sum += v;
        for (int v : right) sum += v;
      },
      Combine(l, r, none));
  after.Complete();
  EXPECT_TRUE(l.IsCompleted());
  EXPECT_TRUE(r.IsCompleted());
  EXPECT_EQ(sum, 500 + 600);
  // Combining only finished handles, or no handles at all, gives a handle that is already
  // complete.
  EXPECT_TRUE(Combine(none, JobHandle{}).IsCompleted());
  EXPECT_TRUE(Combine(std::span<const JobHandle>{}).IsCompleted());
}

TEST(Jobs, IsCompletedPollsWithoutBlocking) {
  std::latch release(1);
  const JobHandle blocked = Schedule([&] { release.wait(); });
  const JobHandle dependent = Schedule([] {}, blocked);
  EXPECT_FALSE(blocked.IsCompleted());
  EXPECT_FALSE(dependent.IsCompleted());
  release.count_down();
  dependent.Complete();
  EXPECT_TRUE(blocked.IsCompleted());
  EXPECT_TRUE(dependent.IsCompleted());
  dependent.Complete();  // twice is fine
  const JobHandle copy = dependent;
  EXPECT_TRUE(copy.IsCompleted());
  // A copied handle refers to the same job and compares equal to the original.
  EXPECT_TRUE(copy == dependent);
}

TEST(Jobs, AFinishedJobsDependenciesReadAsFinished) {
  // Poll the last job of a short graph until workers finish it, then look back at its dependencies.
  for (int round = 0; round < 2000; ++round) {
    const JobHandle a = Schedule([] {});
    const JobHandle b = Schedule([] {});
    const JobHandle last = Schedule([] {}, Combine(a, b));
    // The bound keeps a slow machine from polling forever; Complete then does the rest of the
    // waiting.
    for (int spin = 0; spin < 100000 && !last.IsCompleted(); ++spin) std::this_thread::yield();
    last.Complete();
    ASSERT_TRUE(a.IsCompleted()) << round;
    ASSERT_TRUE(b.IsCompleted()) << round;
  }
}

TEST(Jobs, DefaultHandleIsComplete) {
  const JobHandle none;
  EXPECT_TRUE(none.IsCompleted());
  none.Complete();
}

TEST(Jobs, DependencyThatAlreadyFinishedDoesNotHoldBack) {
  const JobHandle first = Schedule([] {});
  first.Complete();
  int value = 0;
  Schedule([&] { value = 7; }, first).Complete();
  EXPECT_EQ(value, 7);
}

TEST(Jobs, SingleThreadLimitStillCompletesChains) {
  const JobSystem limit(1);
  EXPECT_EQ(JobSystem::ThreadCount(), 1);
  std::vector<int> values(256, 0);
  const JobHandle a = ScheduleParallelFor(256, 16, [&](int i) { values[i] = i; });
  // Works in place on the first loop's output, so order matters: tripling index 10 too early would
  // give 0, and the late write would leave 10 instead of 30.
  const JobHandle b = ScheduleParallelFor(
      256, 16, [&](int i) { values[i] *= 3; }, a);
  b.Complete();
  EXPECT_TRUE(a.IsCompleted());
  for (int i = 0; i < 256; ++i) ASSERT_EQ(values[i], 3 * i);
}

TEST(Jobs, RunExecutesNowOnTheCallingThread) {
  std::thread::id ranOn;
  bool ran = false;
  // Plain locals suffice here because the body runs on this thread before Run returns.
  jobs::Run([&] {
    ranOn = std::this_thread::get_id();
    ran = true;
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Jobs, ThrowingBodyIsLoggedAndCountsAsComplete) {
  LogCapture log;
  // The errors below are expected, so they are kept off stderr; echoing is switched on again
  // before the checks.
  Log::SetEchoToStderr(false);
  const JobHandle failing = ScheduleParallelFor(100, 10, [](int i) {
    if (i == 42) throw std::runtime_error("bad index");
  });
  bool dependentRan = false;
  // A failed dependency still releases its dependents, so a chain does not hang on an exception.
  const JobHandle dependent = Schedule([&] { dependentRan = true; }, failing);
  dependent.Complete();
  EXPECT_TRUE(failing.IsCompleted());
  EXPECT_TRUE(dependentRan);
  // Run logs the exception as well instead of letting it reach the caller.
  jobs::Run([] { throw std::logic_error("run failed"); });
  Log::SetEchoToStderr(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "bad index"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error, "run failed"), 1u);
}

}  // namespace
}  // namespace engine::jobs

namespace {

// A combination has no work of its own: completing it must never try to run any, whichever thread
// gets to it first.
TEST(Jobs, CompletingACombinationRunsNoWorkOfItsOwn) {
  engine::LogCapture log;
  // Work long enough that Complete is waiting when the last dependency releases the combination.
  const auto busy = [](std::atomic<int>& ran) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
    while (std::chrono::steady_clock::now() < until) {
    }
    // Counted after the spin, so a total of 2 proves that both bodies had run to their end when
    // Complete returned.
    ++ran;
  };
  for (int round = 0; round < 500; ++round) {
    std::atomic<int> ran{0};
    const engine::jobs::JobHandle a = engine::jobs::Schedule([&] { busy(ran); });
    const engine::jobs::JobHandle b = engine::jobs::Schedule([&] { busy(ran); });
    engine::jobs::Combine(a, b).Complete();
    ASSERT_EQ(ran.load(), 2);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
