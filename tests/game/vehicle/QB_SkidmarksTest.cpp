/*
 * Checks how skid marks are laid into a ring of 1024 sections and turned into one mesh. Adding a
 * mark returns its running number, which the caller passes back as the predecessor of the next
 * one, so each wheel keeps its own chain. Adds just store data and set a flag; the next tick
 * rebuilds the mesh and clears it. Sections are stored relative to the map origin, which is why
 * the fixture puts that origin away from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/QB_Skidmarks.h"

namespace {

using Norvane::QB_Skidmarks;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

/// A map origin away from the world origin with the skid-mark object at local zero under it.
class SkidmarksTest : public ::testing::Test {
 protected:
  SkidmarksTest() {
    map.transform().SetPosition({10.0f, 1.0f, 5.0f});
    object.transform().SetParent(&map.transform(), false);
    // The filter and the renderer are added before the skid marks, which put their mesh and
    // material on them.
    object.AddComponent<engine::MeshFilter>();
    object.AddComponent<engine::MeshRenderer>();
    skid = &object.AddComponent<QB_Skidmarks>();
  }

  const engine::Mesh& mesh() const { return *skid->mesh(); }
  // Takes a ring slot, not a mark number: mark 1024 is found in slot 0.
  const QB_Skidmarks::MarkSection& slot(int i) const {
    return skid->skidmarks()[static_cast<std::size_t>(i)];
  }

  engine::Runtime rt;
  engine::GameObject& map = engine::GameObject::Create("MapOrigin");
  engine::GameObject& object = engine::GameObject::Create("Skidmarks");
  QB_Skidmarks* skid = nullptr;
};

TEST_F(SkidmarksTest, CreatesRingMeshAndTransparentMaterial) {
  EXPECT_EQ(skid->skidmarks().size(), 1024u);
  ASSERT_NE(skid->mesh(), nullptr);
  EXPECT_TRUE(skid->mesh()->isDynamic());
  EXPECT_EQ(object.GetComponent<engine::MeshFilter>()->sharedMesh(), skid->mesh());
  const auto material = object.GetComponent<engine::MeshRenderer>()->sharedMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_NE(material->shader().find("Transparent"), std::string::npos);
}

TEST_F(SkidmarksTest, RefusesFaintMarksAndClampsIntensity) {
  // A refused mark returns -1, the same value that starts a new chain, so a caller can pass the
  // result on unchecked.
  EXPECT_EQ(skid->AddSkidMark({0, 0, 0}, kUp, 0.01f, -1), -1);
  EXPECT_EQ(skid->numMarks(), 0);
  EXPECT_FALSE(skid->updated());

  EXPECT_EQ(skid->AddSkidMark({0, 0, 0}, kUp, 0.5f, -1), 0);
  EXPECT_EQ(skid->numMarks(), 1);
  EXPECT_TRUE(skid->updated());
  EXPECT_EQ(slot(0).lastIndex, -1);
  // The point is lifted 0.02 along the normal and then made relative to the map: (0, 0.02, 0) -
  // (10, 1, 5) = (-10, -0.98, -5).
  ExpectNear(slot(0).pos, glm::vec3(0, 0.02f, 0) - map.transform().position());

  EXPECT_EQ(skid->AddSkidMark({0, 0, 1}, kUp, 1.7f, 0), 1);
  EXPECT_FLOAT_EQ(slot(1).intensity, 1.0f);

  // Two sections: the first quad has zero area but is a segment.
  rt.Tick(1.0f / 60);
  EXPECT_FALSE(skid->updated());
  EXPECT_EQ(mesh().vertexCount(), 4);
  // The first section has no direction of its own and takes the edges of the second, so the two
  // ends of this quad coincide.
  ExpectNear(mesh().vertices()[0], mesh().vertices()[2]);
  ExpectNear(mesh().vertices()[1], mesh().vertices()[3]);
}

TEST_F(SkidmarksTest, SingleSectionDrawsNothing) {
  skid->AddSkidMark({0, 0, 0}, kUp, 0.8f, -1);
  rt.Tick(1.0f / 60);
  // A quad needs a section and its predecessor, so a lone mark yields no geometry.
  EXPECT_EQ(mesh().vertexCount(), 0);
  EXPECT_TRUE(mesh().triangles().empty());
}

TEST_F(SkidmarksTest, ChainBuildsQuadsFromEdgePoints) {
  int last = -1;
  const float intensities[] = {0.3f, 0.6f, 0.9f};
  for (int i = 0; i < 3; ++i) last = skid->AddSkidMark({0.0f, 0.0f, float(i)}, kUp, intensities[i], last);
  ASSERT_EQ(last, 2);
  rt.Tick(1.0f / 60);

  // Driving along +Z on a floor with +Y up: across = cross(+Z, +Y) = -X.
  const glm::vec3 origin = map.transform().position();
  const glm::vec3 half{-0.275f * 0.5f, 0.0f, 0.0f};
  // Three sections make two quads of four vertices and six indices. Quad 0 joins marks 0 and 1,
  // quad 1 joins marks 1 and 2 and uses vertices 4 to 7: first the predecessor's two edges, then
  // its own.
  ASSERT_EQ(mesh().vertexCount(), 8);
  ASSERT_EQ(mesh().triangles().size(), 12u);
  const auto& v = mesh().vertices();
  const glm::vec3 p1 = glm::vec3(0, 0.02f, 1) - origin, p2 = glm::vec3(0, 0.02f, 2) - origin;
  ExpectNear(v[4], p1 + half);
  ExpectNear(v[5], p1 - half);
  ExpectNear(v[6], p2 + half);
  ExpectNear(v[7], p2 - half);
  // The chain's first section took the second one's edges.
  ExpectNear(v[0], p1 + half);
  ExpectNear(v[1], p1 - half);

  const std::vector<int> second(mesh().triangles().begin() + 6, mesh().triangles().end());
  EXPECT_EQ(second, (std::vector<int>{4, 6, 5, 6, 7, 5}));
  // Alpha carries the intensity of the section a vertex belongs to: vertex 4 is on mark 1 with
  // 0.6, vertex 6 on mark 2 with 0.9. The colour itself is black.
  EXPECT_FLOAT_EQ(mesh().colors()[4].a, 0.6f);
  EXPECT_FLOAT_EQ(mesh().colors()[6].a, 0.9f);
  EXPECT_FLOAT_EQ(mesh().colors()[6].r + mesh().colors()[6].g + mesh().colors()[6].b, 0.0f);
  // The first coordinate runs across the mark, the second from the predecessor (0) to the section
  // itself (1).
  EXPECT_EQ(mesh().uv()[5], glm::vec2(1, 0));
  EXPECT_EQ(mesh().uv()[6], glm::vec2(0, 1));
  ExpectNear(mesh().normals()[7], kUp);
  EXPECT_EQ(mesh().tangents()[7], glm::vec4(-1, 0, 0, 1));

  // A frame without an add leaves the mesh alone; a shifted map carries the marks with it.
  const auto version = mesh().version();
  map.transform().SetPosition(origin + glm::vec3(100, 0, 0));
  rt.Tick(1.0f / 60);
  EXPECT_EQ(mesh().version(), version);
  ExpectNear(object.transform().TransformPoint(v[7]), glm::vec3(100, 0.02f, 2) - half);
}

TEST_F(SkidmarksTest, TwoWheelsKeepTheirOwnChains) {
  int left = -1, right = -1;
  for (int i = 0; i < 4; ++i) {
    left = skid->AddSkidMark({0.0f, 0.0f, float(i)}, kUp, 1.0f, left);
    right = skid->AddSkidMark({5.0f, 0.0f, float(i)}, kUp, 1.0f, right);
  }
  rt.Tick(1.0f / 60);
  // Four marks per wheel give three quads each.
  ASSERT_EQ(mesh().vertexCount(), 6 * 4);
  for (int quad = 0; quad < 6; ++quad) {
    const float x = mesh().vertices()[quad * 4].x;
    // A mark is 0.275 wide, so the corners of a proper quad stay within 0.3 of each other; one
    // that joined the two wheels would span about 5.
    for (int k = 1; k < 4; ++k) EXPECT_NEAR(mesh().vertices()[quad * 4 + k].x, x, 0.3f) << "quad " << quad;
  }
}

TEST_F(SkidmarksTest, RingWrapsAndDropsSegmentsLeavingIt) {
  int last = -1;
  // Fills the ring exactly, with marks 0 to 1023 in one chain.
  for (int i = 0; i < 1024; ++i) last = skid->AddSkidMark({0.0f, 0.0f, 0.1f * i}, kUp, 1.0f, last);
  rt.Tick(1.0f / 60);
  // Drawn: predecessors above 1024 - 1024 = 0 (the oldest mark is not drawn from), marks 2..1023.
  EXPECT_EQ(mesh().vertexCount(), 4 * 1022);

  last = skid->AddSkidMark({0.0f, 0.0f, 102.4f}, kUp, 1.0f, last);
  EXPECT_EQ(last, 1024);
  // Mark 1024 lands in slot 0 over mark 0, yet stores its predecessor as a running number, not as
  // a slot.
  EXPECT_EQ(slot(0).lastIndex, 1023);
  // A looser tolerance, because floats near 100 are spaced too coarsely to hold the default of
  // 1e-5 reliably.
  ExpectNear(slot(0).pos, glm::vec3(0, 0.02f, 102.4f) - map.transform().position(), 1e-4f);
  rt.Tick(1.0f / 60);
  // Drawn: predecessors above 1025 - 1024 = 1, i.e. marks 3..1024.
  EXPECT_EQ(mesh().vertexCount(), 4 * 1022);
  // Slot order: slot 0 (mark 1024, after mark 1023) comes first.
  ExpectNear(mesh().vertices()[2], slot(0).posl);
  // The predecessor's edge comes from the last slot, so the segment is joined across the end of
  // the ring.
  ExpectNear(mesh().vertices()[0], slot(1023).posl);
}

TEST_F(SkidmarksTest, PredecessorNoLongerInTheRingStartsANewChain) {
  const int first = skid->AddSkidMark({0, 0, 0}, kUp, 1.0f, -1);
  // Fills the rest of the ring with single marks, so the adds below start to overwrite the oldest
  // ones.
  for (int i = 1; i < 1024; ++i) skid->AddSkidMark({50.0f, 0.0f, float(i)}, kUp, 1.0f, -1);
  ASSERT_EQ(skid->numMarks(), 1024);

  struct Case {
    int lastIndex;
    int storedLastIndex;
  };
  // Mark 0 is overwritten by this very add; later, marks 0 and 1 are gone; 5000 was never laid.
  const Case cases[] = {{first, -1}, {1, -1}, {5000, -1}, {-7, -1}, {1025, 1025}};
  for (const Case& c : cases) {
    const int mark = skid->AddSkidMark({0, 0, 1}, kUp, 1.0f, c.lastIndex);
    EXPECT_EQ(slot(mark % 1024).lastIndex, c.storedLastIndex) << "lastIndex " << c.lastIndex;
  }
}

}  // namespace
