/*
 * Checks two ways of giving triangle corners their own vertices: SkeletonMesh, which rebuilds a
 * dynamic mesh from global node and face arrays, and BarycentricUtility, which un-welds an
 * existing mesh in place. Both are expected to produce three vertices per face, indices that
 * simply count up, and red, green and blue on successive corners. The skeleton tests share a
 * fixture that creates the mesh for a renderer and keeps its own pointer to it. Each test then
 * feeds node and face arrays to Update and reads the result back through that pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/softbody/BarycentricUtility.h"
#include "game/softbody/SkeletonMesh.h"

namespace {

using Norvane::SkeletonMesh;
using Norvane::SoftBodyNode;
using Norvane::SoftBodyTriangle;

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

/// Global arrays of `faceCount` faces over a strip of nodes: face t uses nodes t, t+1, t+2.
struct Strip {
  std::vector<SoftBodyNode> nodes;
  std::vector<SoftBodyTriangle> triangles;

  // Consecutive faces share two nodes, so n faces need n + 2 nodes: 3 faces give nodes 0 to 4 and
  // faces (0,1,2), (1,2,3), (2,3,4). The alternating y keeps the three nodes of a face off a
  // single line.
  explicit Strip(int faceCount) {
    for (int i = 0; i < faceCount + 2; ++i)
      nodes.emplace_back(glm::vec3(float(i), float(i % 2), 0.5f * float(i)), 1.0f);
    for (int t = 0; t < faceCount; ++t) triangles.emplace_back(t, t + 1, t + 2);
  }
};

class SkeletonMeshTest : public ::testing::Test {
 protected:
  SkeletonMeshTest() {
    engine::GameObject& go = engine::GameObject::Create("Skeleton");
    go.AddComponent<engine::MeshFilter>();
    renderer = &go.AddComponent<engine::MeshRenderer>();
    mesh = skeleton.Create(*renderer);
    go.GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  }

  // Colours are compared exactly. The size assertion guards the indexing below it, but being fatal
  // only inside this helper, it does not stop the calling test.
  void ExpectCornerColors(int faceCount) const {
    ASSERT_EQ(mesh->colors().size(), static_cast<std::size_t>(3 * faceCount));
    for (int t = 0; t < faceCount; ++t) {
      EXPECT_EQ(mesh->colors()[3 * t], kRed) << "face " << t;
      EXPECT_EQ(mesh->colors()[3 * t + 1], kGreen) << "face " << t;
      EXPECT_EQ(mesh->colors()[3 * t + 2], kBlue) << "face " << t;
    }
  }

  // Declared first, so it is constructed before the other members and before the constructor body
  // creates objects, and destroyed after them.
  engine::Runtime rt;
  SkeletonMesh skeleton;
  engine::MeshRenderer* renderer = nullptr;
  std::shared_ptr<engine::Mesh> mesh;
};

TEST_F(SkeletonMeshTest, CreateGivesAnEmptyDynamicMeshShownThroughTheRenderer) {
  EXPECT_EQ(mesh->name(), "SoftBodyMesh");
  EXPECT_TRUE(mesh->isDynamic());
  EXPECT_EQ(mesh->vertexCount(), 0);
  EXPECT_TRUE(skeleton.IsShown());
  renderer->SetEnabled(false);
  EXPECT_FALSE(skeleton.IsShown());
  renderer->SetEnabled(true);
  // The renderer is enabled again beforehand, so the false result must come from its destruction
  // and not from the enabled flag.
  engine::DestroyImmediate(*renderer);
  EXPECT_FALSE(skeleton.IsShown());
}

TEST_F(SkeletonMeshTest, OneVertexPerFaceCornerWithRedGreenBlueCorners) {
  // Two bodies of 10 and 6 faces, the second one's nodes after the first one's.
  Strip first(10);
  const Strip second(6);
  // Faces hold indices into the combined node array, so the offset has to be read before the
  // second body's nodes are appended. Ten faces use 12 nodes, which turns the second body's face
  // (0,1,2) into (12,13,14).
  const int offset = static_cast<int>(first.nodes.size());
  for (const SoftBodyNode& n : second.nodes) first.nodes.push_back(n);
  for (const SoftBodyTriangle& t : second.triangles)
    first.triangles.emplace_back(t.nodeA + offset, t.nodeB + offset, t.nodeC + offset);

  engine::LogCapture log;
  skeleton.Update(first.nodes, first.triangles);
  // A second update with the same arrays must leave the result intact and not log the mesh
  // replacement again.
  skeleton.Update(first.nodes, first.triangles);

  ASSERT_EQ(mesh->vertexCount(), 48);
  ASSERT_EQ(mesh->triangles().size(), 48u);
  for (int t = 0; t < 16; ++t) {
    const SoftBodyTriangle& face = first.triangles[t];
    EXPECT_EQ(mesh->vertices()[3 * t], first.nodes[face.nodeA].position);
    EXPECT_EQ(mesh->vertices()[3 * t + 1], first.nodes[face.nodeB].position);
    EXPECT_EQ(mesh->vertices()[3 * t + 2], first.nodes[face.nodeC].position);
  }
  for (int i = 0; i < 48; ++i) EXPECT_EQ(mesh->triangles()[i], i);
  ExpectCornerColors(16);
  EXPECT_EQ(mesh->normals().size(), 48u);
  EXPECT_TRUE(skeleton.firstSettings());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Replace Mesh"), 1u);
}

TEST_F(SkeletonMeshTest, EveryRebuildFollowsTheNodes) {
  Strip strip(3);
  skeleton.Update(strip.nodes, strip.triangles);
  // Taken after the first update, which has to write the index list, so the later comparison
  // covers the second update alone.
  const auto indicesVersion = mesh->versions().indices;
  for (SoftBodyNode& n : strip.nodes) n.position += glm::vec3(0.0f, 2.0f, 0.0f);
  strip.nodes[2].position = glm::vec3(7.0f, 8.0f, 9.0f);
  skeleton.Update(strip.nodes, strip.triangles);

  // Node 2 is corner C of face 0, B of face 1 and A of face 2.
  EXPECT_EQ(mesh->vertices()[2], glm::vec3(7, 8, 9));
  EXPECT_EQ(mesh->vertices()[4], glm::vec3(7, 8, 9));
  EXPECT_EQ(mesh->vertices()[6], glm::vec3(7, 8, 9));
  EXPECT_EQ(mesh->vertices()[0], strip.nodes[0].position);
  // Node 2 sets both maxima: the other nodes reach x = 4 at most and, after the lift by 2, y = 3.
  // Bounds left over from the first update would fail here.
  EXPECT_FLOAT_EQ(mesh->bounds().max().x, 7.0f);
  EXPECT_FLOAT_EQ(mesh->bounds().max().y, 8.0f);
  EXPECT_EQ(mesh->versions().indices, indicesVersion) << "an unchanged face list is not written again";
  ExpectCornerColors(3);
}

TEST_F(SkeletonMeshTest, CornerColoursAreRewrittenWhenTheFaceCountChanges) {
  const Strip two(2);
  const Strip five(5);
  const Strip one(1);
  skeleton.Update(two.nodes, two.triangles);
  ExpectCornerColors(2);
  skeleton.Update(five.nodes, five.triangles);
  EXPECT_EQ(mesh->vertexCount(), 15);
  ExpectCornerColors(5);
  skeleton.Update(one.nodes, one.triangles);  // shrinking is not refused by the old index list
  ASSERT_EQ(mesh->vertexCount(), 3);
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2}));
  ExpectCornerColors(1);
}

TEST_F(SkeletonMeshTest, MoreThan65535CornersSwitchTo32BitIndices) {
  const Strip small(100);
  skeleton.Update(small.nodes, small.triangles);
  EXPECT_EQ(mesh->indexFormat(), engine::IndexFormat::UInt16);

  // 21845 faces would give exactly 65535 corners, so this is the smallest face count above that
  // limit.
  const Strip large(21846);  // 65538 corners
  engine::LogCapture log;
  skeleton.Update(large.nodes, large.triangles);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(mesh->indexFormat(), engine::IndexFormat::UInt32);
  ASSERT_EQ(mesh->vertexCount(), 65538);
  EXPECT_EQ(mesh->triangles().back(), 65537);
  // The last face, 21845, uses nodes 21845 to 21847, and its corner C is vertex 3 * 21845 + 2 =
  // 65537.
  EXPECT_EQ(mesh->vertices()[65537], large.nodes[21847].position);
  ExpectCornerColors(21846);
}

TEST_F(SkeletonMeshTest, ReleaseDestroysTheMesh) {
  const Strip strip(2);
  skeleton.Update(strip.nodes, strip.triangles);
  skeleton.Release();
  // The fixture's shared pointer keeps the object readable after the skeleton has let go of it.
  EXPECT_TRUE(mesh->IsDestroyed());
  EXPECT_EQ(skeleton.mesh(), nullptr);
  EXPECT_FALSE(skeleton.IsShown());
}

// ---- un-welding any mesh -----------------------------------------------------------------------

/// A cube of 8 shared corners and 12 triangles.
std::shared_ptr<engine::Mesh> IndexedCube(bool withNormalsAndUv) {
  auto cube = engine::Mesh::Create("Cube");
  std::vector<glm::vec3> corners;
  // The three low bits of i are x, y and z, so corner 6 lies at (0,1,1).
  for (int i = 0; i < 8; ++i) corners.emplace_back(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1));
  const std::vector<int> indices{0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  cube->SetVertices(corners);
  cube->SetTriangles(indices);
  if (withNormalsAndUv) {
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    for (const glm::vec3& c : corners) {
      normals.push_back(glm::normalize(c - glm::vec3(0.5f)));
      // Gives every corner a different uv, for example (0,11) for corner 6, so a value copied from
      // the wrong corner is noticed.
      uv.emplace_back(c.x, c.y + 10.0f * c.z);
    }
    cube->SetNormals(normals);
    cube->SetUVs(uv);
  }
  return cube;
}

TEST(BarycentricUtilityTest, UnweldsAnIndexedCubeAndCopiesItsStreams) {
  for (const bool withStreams : {true, false}) {
    SCOPED_TRACE(withStreams ? "with normals and uv" : "positions only");
    const auto source = IndexedCube(withStreams);
    // The conversion changes its argument, so it works on a clone and the source stays available
    // as the reference.
    auto cube = source->Clone();
    engine::Mesh& result = BarycentricUtility::WithBarycentrics(*cube);
    EXPECT_EQ(&result, cube.get());
    ASSERT_EQ(cube->vertexCount(), 36);
    ASSERT_EQ(cube->colors().size(), 36u);
    for (int i = 0; i < 36; ++i) {
      const int from = source->triangles()[i];
      EXPECT_EQ(cube->triangles()[i], i);
      EXPECT_EQ(cube->vertices()[i], source->vertices()[from]);
      EXPECT_EQ(cube->colors()[i], (i % 3 == 0 ? kRed : i % 3 == 1 ? kGreen : kBlue));
      if (withStreams) {
        EXPECT_EQ(cube->normals()[i], source->normals()[from]);
        EXPECT_EQ(cube->uv()[i], source->uv()[from]);
      }
    }
    // Without normals of its own the un-welded cube gets flat face normals.
    ASSERT_EQ(cube->normals().size(), 36u);
    if (!withStreams) {
      EXPECT_TRUE(cube->uv().empty());
      EXPECT_NEAR(glm::length(cube->normals()[0]), 1.0f, 1e-6f);
      // Vertices 0 and 1 belong to the same face, so flat shading gives them the same normal.
      EXPECT_EQ(cube->normals()[0], cube->normals()[1]);
    }
  }
}

TEST(BarycentricUtilityTest, UnweldingAMeshWithSpareVerticesShrinksIt) {
  auto mesh = engine::Mesh::Create("Spare");
  // Only 3 of the 10 vertices are used. Un-welding therefore has to shrink the vertex list while
  // the old indices still reach up to 9, and must do so without logging an error.
  std::vector<glm::vec3> points(10, glm::vec3(0.0f));
  points[9] = glm::vec3(1, 0, 0);
  points[4] = glm::vec3(0, 1, 0);
  mesh->SetVertices(points);
  mesh->SetTriangles(std::vector<int>{0, 4, 9});
  engine::LogCapture log;
  BarycentricUtility::WithBarycentrics(*mesh);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  ASSERT_EQ(mesh->vertexCount(), 3);
  EXPECT_EQ(mesh->vertices()[2], glm::vec3(1, 0, 0));
}

}  // namespace
