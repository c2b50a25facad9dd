/*
 * Pins down what CarTemplateGenerator writes into a truss: node, link and face counts, positions,
 * link values, named node sets and the log line. The tests run the generator on a lattice of
 * length, height and width segments and compare the arrays with numbers worked out from the
 * segment counts. Later tests cover a car type outside the table, a truss that already holds data,
 * and input that is refused. Segment counts have to be set before the generate call, which also
 * overwrites the generator's own dimensions for a known type.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "game/authoring/CarTemplateGenerator.h"

namespace {

using CarType = CarTemplateGenerator::CarType;

// Both ends are included, so Range(0, 11) gives the 12 nodes of one length layer. The result is
// empty when last is below first.
std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

// Pairs are stored smaller index first, so links 0-4 and 4-0 fall together. A set smaller than
// linkCount therefore reveals a repeated link.
std::set<std::pair<int, int>> LinkPairs(const OvTruss& t) {
  std::set<std::pair<int, int>> out;
  for (int n = 0; n < t.linkCount(); ++n) {
    out.insert(std::minmax(t.linkNodes[2 * n], t.linkNodes[2 * n + 1]));
  }
  return out;
}

TEST(CarTemplateGenerator, DefaultLatticeCountsAndLogLine) {
  CarTemplateGenerator g;
  OvTruss t;
  engine::LogCapture log;
  g.GenerateSedanTemplate(&t);
  // The default is 4 x 2 x 3 segments: 5 * 3 * 4 = 60 nodes, and 24 cells with four faces each
  // give 96.
  EXPECT_EQ(t.nodeCount(), 60);
  EXPECT_EQ(t.linkCount(), 231);
  EXPECT_EQ(t.faceCount(), 96);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.Lines()[0].text, "Generated Sedan template with 60 nodes, 231 links, 96 faces");

  // Links by direction, told apart by the index step between their ends: +i is 12, +j 4, +k 1.
  std::map<int, int> byStep;
  for (int n = 0; n < t.linkCount(); ++n) ++byStep[t.linkNodes[2 * n + 1] - t.linkNodes[2 * n]];
  // A node's index is 12i + 4j + k. Along i there are 4 * 3 * 4 = 48 links. The steps 16, 13 and 5
  // are the diagonals in the i-j, i-k and j-k squares, one per square: 4 * 2 * 4 = 32 for the
  // first kind. The six counts add up to 231.
  EXPECT_EQ(byStep, (std::map<int, int>{{12, 48}, {4, 40}, {1, 45}, {16, 32}, {13, 36}, {5, 30}}));
}

TEST(CarTemplateGenerator, CountsFollowTheSegmentCounts) {
  struct Case {
    int L, H, W;
  };
  for (const Case c : {Case{1, 1, 1}, Case{2, 3, 5}, Case{8, 3, 4}, Case{1, 4, 1}}) {
    SCOPED_TRACE(testing::Message() << c.L << " x " << c.H << " x " << c.W);
    CarTemplateGenerator g;
    g.lengthSegments = c.L;
    g.heightSegments = c.H;
    g.widthSegments = c.W;
    OvTruss t;
    g.GenerateCarTemplate(&t, CarType::Compact);
    const int L = c.L, H = c.H, W = c.W;
    EXPECT_EQ(t.nodeCount(), (L + 1) * (H + 1) * (W + 1));
    // Three terms for the links along the axes, then three for the diagonals. A single cell has 4
    // + 4 + 4 + 2 + 2 + 2 = 18 links on 8 nodes.
    EXPECT_EQ(t.linkCount(), L * (H + 1) * (W + 1) + (L + 1) * H * (W + 1) + (L + 1) * (H + 1) * W +
                                 L * H * (W + 1) + L * (H + 1) * W + (L + 1) * H * W);
    EXPECT_EQ(t.faceCount(), 4 * L * H * W);
    EXPECT_EQ(LinkPairs(t).size(), static_cast<std::size_t>(t.linkCount()));  // no link twice
    // Every face edge is a link, and every face lies on a plane of constant width.
    const auto links = LinkPairs(t);
    for (int f = 0; f < t.faceCount(); ++f) {
      const int a = t.faceNodes[3 * f], b = t.faceNodes[3 * f + 1], c3 = t.faceNodes[3 * f + 2];
      EXPECT_TRUE(links.contains(std::minmax(a, b)) && links.contains(std::minmax(b, c3)) &&
                  links.contains(std::minmax(a, c3)))
          << "face " << f;
      EXPECT_EQ(t.nodePosition[a].z, t.nodePosition[b].z);
      EXPECT_EQ(t.nodePosition[a].z, t.nodePosition[c3].z);
    }
  }
}

TEST(CarTemplateGenerator, SedanPositionsAndLinkValues) {
  CarTemplateGenerator g;
  OvTruss t;
  g.GenerateCarTemplate(&t, CarType::Sedan);
  EXPECT_EQ(g.carLength, 4.5f);
  EXPECT_EQ(g.carWidth, 1.8f);
  EXPECT_EQ(g.carHeight, 1.4f);
  EXPECT_EQ(g.wheelbase, 2.7f);
  // The lattice is centred in x and z but stands on y = 0, so opposite corners are at -4.5 / 2 and
  // +4.5 / 2 in length. Node 59 is i = 4, j = 2, k = 3: 48 + 8 + 3.
  EXPECT_EQ(t.nodePosition[0], glm::vec3(-2.25f, 0.0f, -0.9f));
  EXPECT_EQ(t.nodePosition[59], glm::vec3(2.25f, 1.4f, 0.9f));
  EXPECT_EQ(t.nodeMass, std::vector<float>(60, 14.0f));
  EXPECT_EQ(t.linkNodes[0], 0);
  EXPECT_EQ(t.linkNodes[1], 12);
  // The first link spans one length segment: 4.5 / 4 = 1.125.
  EXPECT_FLOAT_EQ(t.linkLength[0], 1.125f);
  for (int n = 0; n < t.linkCount(); ++n) {
    const glm::vec3 d = t.nodePosition[t.linkNodes[2 * n]] - t.nodePosition[t.linkNodes[2 * n + 1]];
    // Compared exactly, so the stored length has to be the distance between the stored positions,
    // with no rounding of its own.
    ASSERT_EQ(t.linkLength[n], glm::length(d)) << "link " << n;
  }
  EXPECT_EQ(t.linkStiffness, std::vector<float>(231, 1000.0f));
  EXPECT_EQ(t.linkDamping, std::vector<float>(231, 10.0f));
  EXPECT_EQ(t.linkElastic, std::vector<float>(231, 0.1f));
  EXPECT_EQ(t.linkBreaking, std::vector<float>(231, 10000.0f));
  EXPECT_EQ(t.linkStretching, std::vector<float>(231, 0.2f));
  EXPECT_EQ(t.linkFlags, std::vector<int>(231, 0));
  EXPECT_EQ(t.faceFlags, std::vector<int>(96, 0));
  EXPECT_EQ(t.faceMatter, std::vector<int>(96, 0));
  EXPECT_EQ(t.faceEnvelope, std::vector<float>(96, 0.1f));
  // First cell's four faces, on planes k = 0 and k = 1.
  EXPECT_EQ(std::vector<int>(t.faceNodes.begin(), t.faceNodes.begin() + 12),
            (std::vector<int>{0, 12, 16, 0, 16, 4, 1, 17, 13, 1, 5, 17}));
}

TEST(CarTemplateGenerator, NamedSetsInOrder) {
  CarTemplateGenerator g;
  OvTruss t;
  g.GenerateCarTemplate(&t, CarType::Sedan);
  // Sets are compared in order, both the list and the nodes inside each. Wheels take one width
  // column at all three heights in the first or last length layer; left and right are k = 0 and k
  // = 3 in every layer; the roof is j = 2, nodes 8 to 11 of each layer.
  const std::vector<OvTruss::NamedSet> expected = {
      {"WheelFL", {0, 4, 8}},
      {"WheelFR", {3, 7, 11}},
      {"WheelBL", {48, 52, 56}},
      {"WheelBR", {51, 55, 59}},
      {"BodyFront", Range(0, 11)},
      {"BodyBack", Range(48, 59)},
      {"BodyLeft", {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56}},
      {"BodyRight", {3, 7, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47, 51, 55, 59}},
      {"Roof", {8, 9, 10, 11, 20, 21, 22, 23, 32, 33, 34, 35, 44, 45, 46, 47, 56, 57, 58, 59}},
  };
  EXPECT_EQ(t.nodesSet, expected);
}

TEST(CarTemplateGenerator, TypeOutsideTheTableKeepsDimensionsAndLogsItsNumber) {
  CarTemplateGenerator g;
  g.carLength = 3.0f;
  g.carWidth = 2.0f;
  g.carHeight = 1.0f;
  g.wheelbase = 9.0f;
  OvTruss t;
  engine::LogCapture log;
  // No dimensions exist for 7, so the values set above stay and node 59 lands at (3 / 2, 1, 2 /
  // 2). The log shows the number where a name would stand.
  g.GenerateCarTemplate(&t, static_cast<CarType>(7));
  EXPECT_EQ(g.carLength, 3.0f);
  EXPECT_EQ(g.wheelbase, 9.0f);
  EXPECT_EQ(t.nodePosition[59], glm::vec3(1.5f, 1.0f, 1.0f));
  EXPECT_TRUE(log.Contains("Generated 7 template with 60 nodes, 231 links, 96 faces"));
  g.GenerateCarTemplate(&t, static_cast<CarType>(-1));  // a large unsigned value: also outside
  EXPECT_EQ(g.carLength, 3.0f);
}

TEST(CarTemplateGenerator, GenerationReplacesEveryArrayAndClearsLinkAndFaceSets) {
  CarTemplateGenerator g;
  OvTruss t;
  // The old counts are larger than the new 60, 231 and 96, so an array that was merely overwritten
  // at its start would keep a visible tail.
  t.SetNodeCount(500);
  t.nodeMass.assign(500, 99.0f);
  t.SetLinkCount(700);
  t.linkStiffness.assign(700, 5.0f);
  t.SetFaceCount(300);
  t.faceEnvelope.assign(300, 7.0f);
  // These sets point at indices that no longer exist after generation, such as node 499 of 60, so
  // keeping them would leave dangling references.
  t.nodesSet = {{"Old", {499}}};
  t.linksSet = {{"Skin", {699}}};
  t.facesSet = {{"Glass", {299}}};
  g.GenerateCompactTemplate(&t);
  EXPECT_EQ(t.nodeCount(), 60);
  EXPECT_EQ(t.nodeMass, std::vector<float>(60, 14.0f));
  EXPECT_EQ(t.linkCount(), 231);
  EXPECT_EQ(t.linkStiffness, std::vector<float>(231, 1000.0f));
  EXPECT_EQ(t.faceCount(), 96);
  EXPECT_EQ(t.faceEnvelope, std::vector<float>(96, 0.1f));
  EXPECT_EQ(t.FindNodeSet("Old"), nullptr);
  EXPECT_EQ(t.nodesSet.size(), 9u);
  EXPECT_TRUE(t.linksSet.empty());
  EXPECT_TRUE(t.facesSet.empty());
}

TEST(CarTemplateGenerator, RefusesBadSegmentCountsAndLeavesEverythingAlone) {
  struct Case {
    int L, H, W;
    const char* fault;
  };
  // 2000 segments each way give about 8 billion nodes. The last case is subtler: its 800,000,004
  // nodes fit a 32-bit int, but its links, about 2.6 billion, do not.
  for (const Case c : {Case{0, 2, 3, "at least 1"}, Case{4, -1, 3, "at least 1"}, Case{4, 2, 0, "at least 1"},
                       Case{2000, 2000, 2000, "too large"}, Case{1, 1, 200000000, "too large"}}) {
    SCOPED_TRACE(testing::Message() << c.L << " x " << c.H << " x " << c.W);
    CarTemplateGenerator g;
    g.lengthSegments = c.L;
    g.heightSegments = c.H;
    g.widthSegments = c.W;
    OvTruss t;
    t.SetNodeCount(3);
    t.linksSet = {{"Skin", {0}}};
    engine::LogCapture log;
    g.GenerateCarTemplate(&t, CarType::Truck);
    EXPECT_EQ(t.nodeCount(), 3);
    EXPECT_TRUE(t.nodesSet.empty());
    EXPECT_EQ(t.linksSet.size(), 1u);
    // The Truck dimensions must not be applied before the segment counts are checked; 4.0 is the
    // length of a fresh generator.
    EXPECT_EQ(g.carLength, 4.0f);  // dimensions untouched too
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.fault), 1u) << log.Lines()[0].text;
  }
}

TEST(CarTemplateGenerator, NullTrussDoesNothing) {
  CarTemplateGenerator g;
  engine::LogCapture log;
  // A null truss is ignored silently: no log line, and the SUV dimensions are not applied to the
  // generator either.
  g.GenerateCarTemplate(nullptr, CarType::SUV);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(g.carLength, 4.0f);
}

}  // namespace
