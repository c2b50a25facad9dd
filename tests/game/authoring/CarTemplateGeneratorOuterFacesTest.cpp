/*
 * Checks the faces that AddOuterFaces puts on the top, bottom, front and back of a generated car
 * lattice, next to the side faces that generation itself makes. A helper builds the truss and
 * records its face count first, so the tests can treat higher face indices as the added ones. The
 * added faces are examined one by one, then the closed hull edge by edge, and last the refusal
 * when generator and truss disagree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "game/authoring/CarTemplateGenerator.h"

namespace {

using CarType = CarTemplateGenerator::CarType;

std::array<int, 3> Face(const OvTruss& t, int f) {
  return {t.faceNodes[3 * f], t.faceNodes[3 * f + 1], t.faceNodes[3 * f + 2]};
}

// Works on a copy, so the caller's corner order, and with it the winding, survives. Two faces on
// the same three nodes give equal keys whichever way they wind.
std::array<int, 3> Sorted(std::array<int, 3> a) {
  std::sort(a.begin(), a.end());
  return a;
}

struct Lattice {
  CarTemplateGenerator generator;
  OvTruss truss;
  int generatedFaces = 0;

  // The segment counts must be set before generation, and the face count taken before
  // AddOuterFaces runs, because it marks the border between the two groups of faces.
  Lattice(int L, int H, int W) {
    generator.lengthSegments = L;
    generator.heightSegments = H;
    generator.widthSegments = W;
    generator.GenerateCarTemplate(&truss, CarType::Sedan);
    generatedFaces = truss.faceCount();
  }
};

TEST(CarTemplateGeneratorOuterFaces, CoverTopBottomFrontBackOnceWindingOutward) {
  struct Case {
    int L, H, W;
  };
  for (const Case c : {Case{4, 2, 3}, Case{1, 1, 1}, Case{8, 3, 4}}) {
    SCOPED_TRACE(testing::Message() << c.L << " x " << c.H << " x " << c.W);
    Lattice lattice(c.L, c.H, c.W);
    OvTruss& t = lattice.truss;
    ASSERT_TRUE(lattice.generator.AddOuterFaces(t));
    const int added = t.faceCount() - lattice.generatedFaces;
    // Two triangles per square: 2LW each on top and bottom, 2HW each on front and back. For 4 x 2
    // x 3 that is 24 + 24 + 12 + 12 = 72.
    ASSERT_EQ(added, 4 * c.W * (c.L + c.H));
    EXPECT_EQ(t.faceEnvelope.size(), static_cast<std::size_t>(t.faceCount()));

    // The mean of the nodes lies inside the box, so a face winds outward when its normal points
    // away from this point.
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : t.nodePosition) centre += p;
    centre /= static_cast<float>(t.nodeCount());

    std::set<std::array<int, 3>> generated;
    for (int f = 0; f < lattice.generatedFaces; ++f) generated.insert(Sorted(Face(t, f)));

    std::set<std::pair<int, int>> links;
    for (int n = 0; n < t.linkCount(); ++n)
      links.insert(std::minmax(t.linkNodes[2 * n], t.linkNodes[2 * n + 1]));

    std::map<std::string, int> perPlane;
    std::set<std::array<int, 3>> seen;
    std::set<std::pair<int, int>> directedEdges;
    const glm::vec3 top(0, lattice.generator.carHeight, 0);
    for (int f = lattice.generatedFaces; f < t.faceCount(); ++f) {
      const auto [a, b, cc] = Face(t, f);
      const glm::vec3 pa = t.nodePosition[a], pb = t.nodePosition[b], pc = t.nodePosition[cc];
      const glm::vec3 normal = glm::cross(pb - pa, pc - pa);
      const glm::vec3 middle = (pa + pb + pc) / 3.0f;
      EXPECT_GT(glm::dot(normal, middle - centre), 0.0f) << "face " << f << " winds inwards";
      EXPECT_EQ(t.faceEnvelope[f], 0.1f);
      EXPECT_EQ(t.faceFlags[f], 0);
      EXPECT_TRUE(seen.insert(Sorted(Face(t, f))).second) << "face " << f << " repeated";
      EXPECT_FALSE(generated.contains(Sorted(Face(t, f)))) << "face " << f << " duplicates a side face";
      for (const auto& e : {std::minmax(a, b), std::minmax(b, cc), std::minmax(a, cc)}) {
        EXPECT_TRUE(links.contains(e)) << "face " << f << " has an edge that is no link";
      }
      // Consistent winding among the new faces: no directed edge is used twice.
      for (const auto& e : {std::pair(a, b), std::pair(b, cc), std::pair(cc, a)}) {
        // Neighbours that wind alike run along their shared edge in opposite directions, so a
        // repeat means that one of them is flipped.
        EXPECT_TRUE(directedEdges.insert(e).second) << "face " << f;
      }
      // The comparison is exact, so border nodes must sit at precisely 0 and carHeight. A face on
      // no border plane adds the key "elsewhere", which fails the map comparison below.
      if (pa.y == 0 && pb.y == 0 && pc.y == 0)
        ++perPlane["bottom"];
      else if (pa.y == top.y && pb.y == top.y && pc.y == top.y)
        ++perPlane["top"];
      else if (pa.x == pb.x && pa.x == pc.x && pa.x < 0)
        ++perPlane["front"];
      else if (pa.x == pb.x && pa.x == pc.x && pa.x > 0)
        ++perPlane["back"];
      else
        ++perPlane["elsewhere"];
    }
    EXPECT_EQ(perPlane, (std::map<std::string, int>{{"back", 2 * c.H * c.W},
                                                    {"bottom", 2 * c.L * c.W},
                                                    {"front", 2 * c.H * c.W},
                                                    {"top", 2 * c.L * c.W}}));
  }
}

TEST(CarTemplateGeneratorOuterFaces, CloseTheHullWithTheSidePlanes) {
  Lattice lattice(4, 2, 3);
  OvTruss& t = lattice.truss;
  ASSERT_TRUE(lattice.generator.AddOuterFaces(t));
  const float side = lattice.generator.carWidth * 0.5f;
  // Hull = the generator's faces on the two outer width planes plus the added faces: every edge of
  // it is shared by exactly two hull faces.
  std::map<std::pair<int, int>, int> edgeUse;
  for (int f = 0; f < t.faceCount(); ++f) {
    const auto [a, b, c] = Face(t, f);
    if (f < lattice.generatedFaces) {
      const float z = t.nodePosition[a].z;
      // With three width segments the planes lie at z = -0.9, -0.3, 0.3 and 0.9. Generation puts
      // faces on the inner two as well; they are no part of the hull and would spoil the edge
      // counts.
      const bool outer = std::abs(z) == side && t.nodePosition[b].z == z && t.nodePosition[c].z == z;
      if (!outer) continue;
    }
    for (const auto& e : {std::minmax(a, b), std::minmax(b, c), std::minmax(a, c)}) ++edgeUse[e];
  }
  // 32 side faces and 72 added ones make 104 * 3 / 2 = 156 edges. An edge used once would be a gap
  // in the hull.
  for (const auto& [edge, uses] : edgeUse) {
    EXPECT_EQ(uses, 2) << edge.first << "-" << edge.second;
  }
}

TEST(CarTemplateGeneratorOuterFaces, RefuseATrussThatIsNotTheGeneratorsLattice) {
  Lattice lattice(4, 2, 3);
  // Five length segments would need 6 * 3 * 4 = 72 nodes, but the truss has 60.
  lattice.generator.lengthSegments = 5;  // no longer matches the truss
  engine::LogCapture log;
  EXPECT_FALSE(lattice.generator.AddOuterFaces(lattice.truss));
  EXPECT_EQ(lattice.truss.faceCount(), lattice.generatedFaces);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Cannot add outer faces"), 1u);
}

}  // namespace
