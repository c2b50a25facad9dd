/*
 * Exercises OvTruss as a plain container, with no scene or simulation behind it. Nodes, links and
 * faces live in parallel arrays whose lengths the count setters keep in step, while the counts
 * themselves are worked out from array sizes. Named sets sit beside those arrays as lists of
 * indices, and lookups hand out pointers into them. Each test builds its own truss, so no state
 * passes between tests.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/softbody/OvTruss.h"

namespace {

TEST(OvTruss, NewAssetIsEmptyAndFindsNothing) {
  const auto truss = OvTruss::CreateAsset();
  EXPECT_EQ(truss->name(), "New Truss");
  EXPECT_EQ(truss->nodeCount(), 0);
  EXPECT_EQ(truss->linkCount(), 0);
  EXPECT_EQ(truss->faceCount(), 0);
  EXPECT_EQ(truss->FindNodeSet("WheelFL"), nullptr);
  EXPECT_EQ(truss->FindLinkSet(""), nullptr);
  EXPECT_EQ(truss->FindFaceSet(""), nullptr);
}

TEST(OvTruss, NodeCountShrinkKeepsPrefixAndGrowAddsZeroNodes) {
  OvTruss t;
  t.SetNodeCount(5);
  for (int i = 0; i < 5; ++i) {
    t.nodePosition[i] = glm::vec3(static_cast<float>(i) + 1.0f, 2.0f, 3.0f);
    t.nodeMass[i] = 10.0f + static_cast<float>(i);
  }
  t.SetNodeCount(3);
  ASSERT_EQ(t.nodeMass.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t.nodePosition[i], glm::vec3(static_cast<float>(i) + 1.0f, 2.0f, 3.0f));
    EXPECT_EQ(t.nodeMass[i], 10.0f + static_cast<float>(i));
  }
  // The shrink must really discard entries 3 and 4: their old masses, 13 and 14, may not reappear
  // here.
  t.SetNodeCount(5);
  EXPECT_EQ(t.nodeCount(), 5);
  for (int i = 3; i < 5; ++i) {
    EXPECT_EQ(t.nodePosition[i], glm::vec3(0.0f));
    EXPECT_EQ(t.nodeMass[i], 0.0f);
  }
}

TEST(OvTruss, CountSettersResizeEveryParallelArray) {
  OvTruss t;
  // Leaves the arrays uneven, one length against no other link data, so the setter has to bring
  // each to 4 whatever its size before.
  t.linkLength = {7.0f};
  t.SetLinkCount(4);
  EXPECT_EQ(t.linkNodes.size(), 8u);
  for (const auto* a : {&t.linkLength, &t.linkStiffness, &t.linkDamping, &t.linkElastic, &t.linkBreaking,
                        &t.linkStretching}) {
    EXPECT_EQ(a->size(), 4u);
  }
  EXPECT_EQ(t.linkFlags.size(), 4u);
  EXPECT_EQ(t.linkLength[0], 7.0f);
  EXPECT_EQ(t.linkLength[3], 0.0f);

  t.SetFaceCount(2);
  EXPECT_EQ(t.faceNodes.size(), 6u);
  EXPECT_EQ(t.faceFlags.size(), 2u);
  EXPECT_EQ(t.faceMatter.size(), 2u);
  EXPECT_EQ(t.faceEnvelope.size(), 2u);
}

TEST(OvTruss, CountsDropTheRemainderOfPartialEntries) {
  OvTruss t;
  // Two indices make a link and three a face: 7 / 2 gives 3 and 8 / 3 gives 2.
  t.linkNodes.assign(7, 0);
  t.faceNodes.assign(8, 0);
  EXPECT_EQ(t.linkCount(), 3);
  EXPECT_EQ(t.faceCount(), 2);
}

TEST(OvTruss, NegativeCountIsRefusedAndChangesNothing) {
  engine::LogCapture log;
  OvTruss t;
  t.SetNodeCount(4);
  t.SetLinkCount(2);
  t.SetFaceCount(1);
  t.SetNodeCount(-1);
  t.SetLinkCount(-3);
  t.SetFaceCount(-2);
  EXPECT_EQ(t.nodeCount(), 4);
  EXPECT_EQ(t.nodeMass.size(), 4u);
  EXPECT_EQ(t.linkCount(), 2);
  EXPECT_EQ(t.linkFlags.size(), 2u);
  EXPECT_EQ(t.faceCount(), 1);
  EXPECT_EQ(t.faceEnvelope.size(), 1u);
  // One error per refused call, so a silent refusal fails too.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "count"), 3u);
}

TEST(OvTruss, LookupTakesFirstExactNameAndReturnsTheStoredArray) {
  OvTruss t;
  t.nodesSet = {{"WheelFL", {1, 2}}, {"WheelFL", {3}}, {"", {9}}};
  // Points into nodesSet itself, so it holds only until that list is reassigned or reallocated.
  std::vector<int>* found = t.FindNodeSet("WheelFL");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, (std::vector<int>{1, 2}));
  EXPECT_EQ(t.FindNodeSet("wheelfl"), nullptr);
  EXPECT_EQ(t.FindNodeSet("WheelFL "), nullptr);
  ASSERT_NE(t.FindNodeSet(""), nullptr);
  EXPECT_EQ(*t.FindNodeSet(""), std::vector<int>{9});

  (*found)[0] = 42;  // writes into the asset
  EXPECT_EQ(t.nodesSet[0].indices[0], 42);

  t.linksSet = {{"Body", {0}}};
  t.facesSet = {{"Glass", {1}}};
  // Compares addresses, so a copy with equal contents would fail.
  EXPECT_EQ(t.FindLinkSet("Body"), &t.linksSet[0].indices);
  EXPECT_EQ(t.FindFaceSet("Glass"), &t.facesSet[0].indices);
  EXPECT_EQ(t.FindLinkSet("Glass"), nullptr);  // each lookup searches its own list
}

TEST(OvTruss, CountSettersNeverTouchTheSets) {
  OvTruss t;
  t.SetNodeCount(10);
  t.nodesSet = {{"Roof", {8, 9}}};
  t.SetNodeCount(3);
  // Indices 8 and 9 now lie past the 3 remaining nodes; code that shrinks a truss must check its
  // sets itself.
  EXPECT_EQ(*t.FindNodeSet("Roof"), (std::vector<int>{8, 9}));
}

}  // namespace
