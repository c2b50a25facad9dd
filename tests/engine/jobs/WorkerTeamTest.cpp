/*
 * Checks the loops of a WorkerTeam, which hand out index ranges or single indices to its threads
 * and to the caller. Work is shared between BeginSection and EndSection; outside a section, or
 * without threads, the caller runs everything in order on slot 0. A loop returns only when its
 * batches are done, so counters can be read right after it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/jobs/WorkerTeam.h"

namespace engine::jobs {
namespace {

TEST(WorkerTeam, EveryIndexRunsOnceInEveryLoopOfASectionOnValidSlots) {
  WorkerTeam team(3);
  ASSERT_EQ(team.threadCount(), 3);
  team.BeginSection();
  constexpr int kLoops = 2000;  // many short loops back to back: stale claims would show here
  std::vector<std::atomic<int>> hits(1000);
  std::atomic<int> badSlots{0};
  std::atomic<unsigned> slotsSeen{0};
  for (int loop = 0; loop < kLoops; ++loop) {
    // Varies the length from 1 to 1000 and the batch size from 1 to 7: loop 1 has 38 indices in
    // batches of 2.
    const int count = 1 + (loop * 37) % static_cast<int>(hits.size());
    team.ParallelFor(count, 1 + loop % 7, [&](int begin, int end, int slot) {
      // Three threads plus the caller make four slots, 0 to 3.
      if (slot < 0 || slot > 3) badSlots.fetch_add(1);
      // The mask keeps the shift within the width of the integer even if a slot were out of range.
      slotsSeen.fetch_or(1u << (slot & 31));
      for (int i = begin; i < end; ++i) hits[static_cast<std::size_t>(i)].fetch_add(1);
    });
    // The loop has returned, so every batch is done: each index of it counted exactly once.
    for (int i = 0; i < count; ++i) {
      // Reads and clears in one step, so the next loop starts from zero.
      ASSERT_EQ(hits[static_cast<std::size_t>(i)].exchange(0), 1) << "loop " << loop << " index " << i;
    }
  }
  team.EndSection();
  EXPECT_EQ(badSlots.load(), 0);
  EXPECT_NE(slotsSeen.load() & 1u, 0u);  // the caller always takes part
}

TEST(WorkerTeam, PerIndexLoopsRunEveryIndexOnceMixedWithBatchLoops) {
  WorkerTeam team(3);
  team.BeginSection();
  std::vector<std::atomic<int>> hits(100);
  std::atomic<int> badSlots{0};
  for (int loop = 0; loop < 3000; ++loop) {
    const int count = 1 + (loop * 13) % (loop % 3 == 0 ? 100 : 64);  // some past 64: batch loops
    if (loop % 2 == 0) {
      team.ParallelForEach(count, [&](int i, int slot) {
        if (slot < 0 || slot > 3) badSlots.fetch_add(1);
        hits[static_cast<std::size_t>(i)].fetch_add(1);
      });
    } else {
      team.ParallelFor(count, 3, [&](int begin, int end, int) {
        for (int i = begin; i < end; ++i) hits[static_cast<std::size_t>(i)].fetch_add(1);
      });
    }
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(hits[static_cast<std::size_t>(i)].exchange(0), 1) << "loop " << loop << " index " << i;
    }
  }
  team.EndSection();
  EXPECT_EQ(badSlots.load(), 0);
}

TEST(WorkerTeam, OutsideASectionOrWithoutThreadsTheCallerRunsEverything) {
  for (const bool section : {false, true}) {
    // The first pass has two threads but no section, the second a section but no threads.
    WorkerTeam team(section ? 0 : 2);
    if (section) team.BeginSection();
    // Needs no lock, since the caller alone runs the batches.
    std::vector<int> order;
    team.ParallelFor(10, 3, [&](int begin, int end, int slot) {
      EXPECT_EQ(slot, 0);
      for (int i = begin; i < end; ++i) order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    if (section) team.EndSection();
  }
}

TEST(WorkerTeam, AThrowingBatchIsLoggedAndTheLoopStillEnds) {
  WorkerTeam team(2);
  team.BeginSection();
  LogCapture capture;
  std::atomic<int> done{0};
  // With batches of one index, the exception costs index 7 alone and the other 39 still count.
  team.ParallelFor(40, 1, [&](int begin, int, int) {
    if (begin == 7) throw std::runtime_error("bad batch");
    done.fetch_add(1);
  });
  team.EndSection();
  EXPECT_EQ(done.load(), 39);
  EXPECT_EQ(capture.Count(LogLevel::Error, "Job failed: bad batch"), 1u);
}

TEST(WorkerTeam, SectionsCanEndAndBeginAgainAndTheTeamJoinsOnDestruction) {
  WorkerTeam team(2);
  for (int round = 0; round < 20; ++round) {
    team.BeginSection();
    std::atomic<int> sum{0};
    team.ParallelFor(100, 4, [&](int begin, int end, int) {
      for (int i = begin; i < end; ++i) sum.fetch_add(i);
    });
    // 0 + 1 + ... + 99 = 4950.
    EXPECT_EQ(sum.load(), 4950);
    team.EndSection();
  }
}

}  // namespace
}  // namespace engine::jobs
