/*
 * Checks that links can be regrouped into waves without changing what the solver computes. The
 * first two tests look at the order that Build produces: links sharing a node keep their list
 * order, and links outside the node range go last. The third runs the solver on two copies of one
 * lattice, by list and by schedule, and demands identical bytes. MakeLattice supplies the links,
 * with a base offset for a body that does not start at node 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "game/softbody/WaveSchedule.h"
#include "game/softbody/QB_SoftBodyManager.h"

namespace {

using Norvane::WaveSchedule;
using Norvane::QB_SoftBodyManager;
using Norvane::SoftBodyLink;
using Norvane::SoftBodyNode;

/// A jiggled 6 x 4 x 5 lattice whose links join every node to its later neighbours (axes and
/// diagonals), in the generator's node-by-node order, nodes displaced and moving a little.
struct Lattice {
  std::vector<SoftBodyNode> nodes;
  std::vector<SoftBodyLink> links;
};

Lattice MakeLattice(int nodeBase) {
  constexpr int kX = 6, kY = 4, kZ = 5;
  Lattice lattice;
  // A fixed seed gives the same lattice on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> jiggle(-0.05f, 0.05f);
  // Counts z fastest, then y, then x: (1, 2, 3) gives (1 x 4 + 2) x 5 + 3 = 33, out of 120 nodes.
  auto index = [](int x, int y, int z) { return (x * kY + y) * kZ + z; };
  for (int x = 0; x < kX; ++x)
    for (int y = 0; y < kY; ++y)
      for (int z = 0; z < kZ; ++z) {
        SoftBodyNode node(glm::vec3(x, y, z) * 0.5f + glm::vec3(jiggle(random), jiggle(random), jiggle(random)), 1.0f);
        // The gap between the two positions is the node's motion, at most 0.01 along each axis.
        node.prevPosition = node.position - glm::vec3(jiggle(random), jiggle(random), jiggle(random)) * 0.2f;
        lattice.nodes.push_back(node);
      }
  for (int x = 0; x < kX; ++x)
    for (int y = 0; y < kY; ++y)
      for (int z = 0; z < kZ; ++z)
        for (int dx = 0; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
              const int nx = x + dx, ny = y + dy, nz = z + dz;
              // Requiring a larger index drops the node itself and stops a pair from being added
              // twice. The bounds are still needed, because z = 5 would give the index of another
              // row's first node.
              if (index(nx, ny, nz) <= index(x, y, z) || nx >= kX || ny < 0 || ny >= kY || nz < 0 || nz >= kZ) continue;
              const int link = static_cast<int>(lattice.links.size());
              // The rest length is that of the undisturbed grid, so the jiggle alone makes the
              // links deviate.
              lattice.links.emplace_back(nodeBase + index(x, y, z), nodeBase + index(nx, ny, nz),
                                         0.5f * glm::length(glm::vec3(dx, dy, dz)), link, 0.01f, 25.0f, 20.0f);
            }
  // Links without a direction (both ends on one node) are skipped by the solver, in any lane.
  for (const int node : {3, 17, 40, 41, 90}) {
    const int link = static_cast<int>(lattice.links.size());
    lattice.links.emplace_back(nodeBase + node, nodeBase + node, 0.5f, link, 0.01f, 25.0f, 20.0f);
  }
  return lattice;
}

TEST(WaveSchedule, KeepsEveryNodesLinksInListOrderAndOverlapsTheRest) {
  const Lattice lattice = MakeLattice(0);
  WaveSchedule schedule;
  schedule.Build(lattice.links, 0, static_cast<int>(lattice.nodes.size()));
  const auto order = schedule.order();
  ASSERT_EQ(order.size(), lattice.links.size());
  std::vector<int> lastLink(lattice.nodes.size(), -1);
  std::vector<bool> seen(lattice.links.size(), false);
  for (const int i : order) {
    // Together with the size check, no repeats means that the order holds each link exactly once.
    ASSERT_FALSE(seen[static_cast<std::size_t>(i)]);
    seen[static_cast<std::size_t>(i)] = true;
    const SoftBodyLink& link = lattice.links[static_cast<std::size_t>(i)];
    for (const int node : {link.nodeA, link.nodeB}) {
      // A link with both ends on one node comes round twice with the same i. Its first visit has
      // already stored i, so the strict comparison below would fail on the second.
      if (node == link.nodeB && link.nodeA == link.nodeB && lastLink[static_cast<std::size_t>(node)] == i) continue;
      EXPECT_LT(lastLink[static_cast<std::size_t>(node)], i) << "node " << node;
      lastLink[static_cast<std::size_t>(node)] = i;
    }
  }
  // The chain that must run in order is far shorter than the list, and the waves hold the order.
  EXPECT_LT(schedule.waveCount() * 4, static_cast<int>(lattice.links.size()));
  std::size_t inWaves = 0;
  for (int w = 0; w < schedule.waveCount(); ++w) {
    const auto wave = schedule.wave(w);
    EXPECT_FALSE(wave.empty());
    EXPECT_TRUE(std::is_sorted(wave.begin(), wave.end()));  // a wave keeps list order
    // The waves lie one after another in order(), without gaps or overlap.
    EXPECT_EQ(wave.data(), order.data() + inWaves);
    inWaves += wave.size();
  }
  EXPECT_EQ(inWaves, order.size());
}

TEST(WaveSchedule, LinksOutsideTheNodeRangeComeLastInListOrder) {
  const std::vector<SoftBodyLink> links{SoftBodyLink(10, 11, 1, 0, 1, 1, 0), SoftBodyLink(10, 99, 1, 1, 1, 1, 0),
                                        SoftBodyLink(11, 12, 1, 2, 1, 1, 0), SoftBodyLink(-1, 12, 1, 3, 1, 1, 0),
                                        SoftBodyLink(12, 13, 1, 4, 1, 1, 0)};
  WaveSchedule schedule;
  // The range covers nodes 10 to 13, so links 1 (node 99) and 3 (node -1) fall outside. Links 0, 2
  // and 4 share nodes 11 and 12 and must follow one another.
  schedule.Build(links, 10, 4);
  const std::vector<int> order(schedule.order().begin(), schedule.order().end());
  EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 1, 3}));  // a chain: one wave each
}

TEST(WaveSchedule, APassInScheduleOrderIsBitIdenticalToTheListOrderWithTheSameRecords) {
  constexpr int kBase = 40;  // a body's block further up the global arrays
  const Lattice start = MakeLattice(kBase);
  // The 40 nodes in front make the link indices start at 40, so a schedule that ignored its base
  // would show up.
  std::vector<SoftBodyNode> padded(kBase, SoftBodyNode(glm::vec3(9.0f), 1.0f));
  padded.insert(padded.end(), start.nodes.begin(), start.nodes.end());

  std::vector<SoftBodyNode> listNodes = padded;
  std::vector<SoftBodyLink> listLinks = start.links;
  std::vector<SoftBodyNode> scheduledNodes = padded;
  std::vector<SoftBodyLink> scheduledLinks = start.links;
  WaveSchedule schedule;
  schedule.Build(scheduledLinks, kBase, static_cast<int>(start.nodes.size()));
  std::vector<float> deviations(scheduledLinks.size(), 0.0f);

  std::vector<QB_SoftBodyManager::DeformationEvent> listEvents;
  std::vector<QB_SoftBodyManager::DeformationEvent> scheduledEvents;
  for (int pass = 0; pass < 3; ++pass) {
    // Cleared for each pass while nodes and links carry on, so the events compared at the end are
    // those of the third pass.
    listEvents.clear();
    scheduledEvents.clear();
    QB_SoftBodyManager::LinksJob{listNodes, listLinks, 0.02f, &listEvents, 100}.Execute();
    QB_SoftBodyManager::LinksJob scheduled{scheduledNodes, scheduledLinks, 0.02f, &scheduledEvents, 100};
    scheduled.schedule = &schedule;
    scheduled.deviations = deviations;
    if (pass == 1) {
      // One pass as threads run it: each wave in chunks, the chunks in reverse, then the records.
      for (int w = 0; w < schedule.waveCount(); ++w) {
        const auto wave = schedule.wave(w);
        // Takes up to five links at a time from the back: a wave of 12 is solved as 7..11, 2..6
        // and 0..1. The result must not depend on this, because links in one wave share no moving
        // node.
        for (std::size_t end = wave.size(); end > 0;) {
          const std::size_t begin = end > 5 ? end - 5 : 0;
          scheduled.SolveWave(wave.subspan(begin, end - begin));
          end = begin;
        }
      }
      // Runs after the last wave, so the events can come out in list order although the links were
      // solved in another.
      scheduled.AppendRecords();
    } else {
      scheduled.Execute();
    }
  }
  // Comparing bytes is stricter than ==, which would accept 0 and -0 as equal.
  EXPECT_EQ(std::memcmp(listNodes.data(), scheduledNodes.data(), listNodes.size() * sizeof(SoftBodyNode)), 0);
  EXPECT_EQ(std::memcmp(listLinks.data(), scheduledLinks.data(), listLinks.size() * sizeof(SoftBodyLink)), 0);
  ASSERT_EQ(listEvents.size(), scheduledEvents.size());
  // Keeps the comparison from passing on empty or nearly empty lists.
  ASSERT_GT(listEvents.size(), 100u);  // the jiggled lattice deviates and creeps
  for (std::size_t i = 0; i < listEvents.size(); ++i) {
    EXPECT_EQ(listEvents[i].linkIndex, scheduledEvents[i].linkIndex);
    EXPECT_EQ(std::memcmp(&listEvents[i].deformation, &scheduledEvents[i].deformation, sizeof(float)), 0);
  }
}

}  // namespace
