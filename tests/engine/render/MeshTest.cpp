/*
 * Checks how a mesh validates, stores and versions its vertex streams and index list. Setters
 * return false and log an error on bad input, leaving the old data in place. Vertices and
 * triangles constrain each other: indices must lie within the vertex count, and the count may not
 * drop below what the indices use, so vertices are set first. Most tests start from the quad built
 * by MakeQuad, which has four vertices and two triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace {

using engine::Color;
using engine::IndexFormat;
using engine::LogCapture;
using engine::LogLevel;
using engine::Mesh;

// A unit quad in the XY plane facing -Z (towards a camera at -Z looking along +Z).
std::shared_ptr<Mesh> MakeQuad() {
  auto mesh = Mesh::Create("Quad");
  const std::vector<glm::vec3> v{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  // The winding decides the facing: for 0, 1, 2 the edges (0, 1, 0) and (1, 1, 0) have the cross
  // product (0, 0, -1), so the normals point towards -Z.
  const std::vector<int> t{0, 1, 2, 0, 2, 3};
  EXPECT_TRUE(mesh->SetVertices(v));
  EXPECT_TRUE(mesh->SetTriangles(t));
  return mesh;
}

TEST(MeshTest, QuadNormalsFaceTheViewerAndBoundsHoldTheVertices) {
  auto mesh = MakeQuad();
  mesh->RecalculateNormals();
  ASSERT_EQ(mesh->normals().size(), 4u);
  for (const glm::vec3& n : mesh->normals()) {
    EXPECT_NEAR(n.x, 0.0f, 1e-6f);
    EXPECT_NEAR(n.y, 0.0f, 1e-6f);
    EXPECT_NEAR(n.z, -1.0f, 1e-6f);
  }
  const engine::Bounds b = mesh->bounds();  // SetTriangles recalculated them
  EXPECT_EQ(b.min(), glm::vec3(0, 0, 0));
  EXPECT_EQ(b.max(), glm::vec3(1, 1, 0));
  EXPECT_EQ(b.center, glm::vec3(0.5f, 0.5f, 0));
  EXPECT_TRUE(b.Contains({0.5f, 0.5f, 0}));
  EXPECT_FALSE(b.Contains({0.5f, 0.5f, 0.1f}));
}

TEST(MeshTest, NormalsAreAreaWeightedAcrossAFold) {
  // Two triangles sharing edge 0-1: a large one in the XY plane and a small one in the YZ plane.
  auto mesh = Mesh::Create();
  const std::vector<glm::vec3> v{{0, 0, 0}, {0, 1, 0}, {4, 0, 0}, {0, 0, -1}};
  ASSERT_TRUE(mesh->SetVertices(v));
  const std::vector<int> t{0, 1, 2, 1, 0, 3};
  ASSERT_TRUE(mesh->SetTriangles(t));
  mesh->RecalculateNormals();
  // Face normals (cross of edges): large = (0, 0, -4), small = (1, 0, 0); shared vertices get the
  // normalised sum, so the big face dominates.
  const glm::vec3 shared = mesh->normals()[0];
  // The sum is (1, 0, -4), of length sqrt(17). Had the face normals been normalised before adding,
  // both components would have the size 1 / sqrt(2).
  EXPECT_NEAR(shared.x, 1.0f / std::sqrt(17.0f), 1e-5f);
  EXPECT_NEAR(shared.z, -4.0f / std::sqrt(17.0f), 1e-5f);
  // Vertices 2 and 3 belong to one face each, so they take that face's unit normal unchanged.
  EXPECT_NEAR(mesh->normals()[2].z, -1.0f, 1e-6f);
  EXPECT_NEAR(mesh->normals()[3].x, 1.0f, 1e-6f);
}

TEST(MeshTest, InvalidTrianglesAreRefusedAndLeaveTheMeshUnchanged) {
  auto mesh = MakeQuad();
  const auto before = mesh->triangles();
  struct Case {
    std::vector<int> triangles;
    const char* message;
  };
  // Two indices make no whole triangle, 4 is one past the quad's last vertex, and -1 lies below
  // the range.
  const std::vector<Case> cases{
      {{0, 1}, "not a multiple of 3"}, {{0, 1, 4}, "out of range"}, {{0, -1, 2}, "out of range"}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(mesh->SetTriangles(c.triangles));
    EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1u) << c.message;
    EXPECT_EQ(mesh->triangles(), before);
  }
  LogCapture log;
  EXPECT_FALSE(mesh->SetVertices(std::vector<glm::vec3>(2)));  // triangles reference vertex 3
  EXPECT_EQ(log.Count(LogLevel::Error, "too few"), 1u);
  EXPECT_EQ(mesh->vertexCount(), 4);
  // A per-vertex stream has to match the vertex count of 4, so both 3 normals and 5 colours are
  // refused.
  EXPECT_FALSE(mesh->SetNormals(std::vector<glm::vec3>(3)));
  EXPECT_FALSE(mesh->SetColors(std::vector<Color>(5)));
}

TEST(MeshTest, SixteenBitIndicesHoldAtMost65535Vertices) {
  auto mesh = Mesh::Create("Big");
  EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt16);
  // One more than a 16-bit mesh accepts. Index 65535 would still fit in 16 bits, but the limit is
  // on the vertex count, at 65535.
  const std::vector<glm::vec3> many(65536);
  {
    LogCapture log;
    EXPECT_FALSE(mesh->SetVertices(many));
    EXPECT_EQ(log.Count(LogLevel::Error, "16-bit"), 1u);
    EXPECT_EQ(mesh->vertexCount(), 0);
  }
  EXPECT_TRUE(mesh->SetVertices(std::vector<glm::vec3>(65535)));
  ASSERT_TRUE(mesh->SetIndexFormat(IndexFormat::UInt32));
  EXPECT_TRUE(mesh->SetVertices(many));
  LogCapture log;
  // Narrowing is refused while the mesh holds 65536 vertices, so the format can't end up too small
  // for the data.
  EXPECT_FALSE(mesh->SetIndexFormat(IndexFormat::UInt16));
  EXPECT_EQ(log.Count(LogLevel::Error, "16-bit"), 1u);
  EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt32);
}

TEST(MeshTest, VersionsMoveOnlyForTheChangedStream) {
  auto mesh = MakeQuad();
  mesh->RecalculateNormals();
  const engine::MeshVersions before = mesh->versions();

  // With the count still 4, the normals are neither resized nor recomputed, so their version
  // stands still. Code that moves vertices has to call RecalculateNormals itself to get matching
  // normals.
  ASSERT_TRUE(mesh->SetVertices(std::vector<glm::vec3>(4, glm::vec3(2.0f))));  // same count
  const engine::MeshVersions after = mesh->versions();
  EXPECT_GT(after.any, before.any);
  EXPECT_GT(after.positions, before.positions);
  EXPECT_EQ(after.normals, before.normals);
  EXPECT_EQ(after.indices, before.indices);
  EXPECT_EQ(after.colors, before.colors);

  ASSERT_TRUE(mesh->SetColors(std::vector<Color>(4, Color::red)));
  EXPECT_GT(mesh->versions().colors, after.colors);
  EXPECT_EQ(mesh->versions().positions, after.positions);

  // A new vertex count resizes the streams that exist, so they move too; absent ones stay empty.
  const engine::MeshVersions resized = mesh->versions();
  ASSERT_TRUE(mesh->SetVertices(std::vector<glm::vec3>(6)));
  EXPECT_EQ(mesh->normals().size(), 6u);
  // Going from 4 to 6 vertices pads the colours with white; the entries set before were red.
  EXPECT_EQ(mesh->colors()[5], Color::white);
  EXPECT_TRUE(mesh->uv().empty());
  EXPECT_GT(mesh->versions().normals, resized.normals);
  EXPECT_EQ(mesh->versions().uvs, resized.uvs);
}

TEST(MeshTest, SubMeshesArePartsOfTheIndexList) {
  auto mesh = MakeQuad();
  mesh->SetSubMeshCount(2);
  const std::vector<int> second{2, 3, 0};
  ASSERT_TRUE(mesh->SetTriangles(std::vector<int>{0, 1, 2}, 0));
  ASSERT_TRUE(mesh->SetTriangles(second, 1));
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
  // The first part grows from 3 to 6 indices, which pushes the second part's start from 3 to 6.
  // GetTriangles(1) must follow that shift and still return the same three indices.
  ASSERT_TRUE(mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 0));  // grows the first part
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 2, 3, 0}));
  const auto part = mesh->GetTriangles(1);
  EXPECT_EQ(std::vector<int>(part.begin(), part.end()), second);
  {
    LogCapture log;
    // Two sub-meshes are numbered 0 and 1, so 2 is refused; setting triangles does not add a
    // sub-mesh.
    EXPECT_FALSE(mesh->SetTriangles(second, 2));
    EXPECT_EQ(log.Count(LogLevel::Error, "sub-mesh 2"), 1u);
  }
  EXPECT_EQ(mesh->Clone()->GetTriangles(1).size(), 3u);
  // Lowering the count drops the indices of the removed part: of the 9, the first part's 6 remain.
  mesh->SetSubMeshCount(1);
  EXPECT_EQ(mesh->triangles().size(), 6u);
  ASSERT_TRUE(mesh->SetTriangles(second));
  EXPECT_EQ(mesh->subMeshCount(), 1);
}

TEST(MeshTest, CloneIsIndependentAndClearEmptiesEverything) {
  auto mesh = MakeQuad();
  mesh->MarkDynamic();
  mesh->RecalculateNormals();
  auto copy = mesh->Clone();
  EXPECT_NE(copy.get(), mesh.get());
  EXPECT_NE(copy->GetInstanceID(), mesh->GetInstanceID());
  EXPECT_EQ(copy->vertices(), mesh->vertices());
  EXPECT_EQ(copy->triangles(), mesh->triangles());
  EXPECT_EQ(copy->normals(), mesh->normals());
  EXPECT_TRUE(copy->isDynamic());
  EXPECT_EQ(copy->bounds(), mesh->bounds());

  // Writing to the copy must not reach the source, which shows that the streams are not shared.
  ASSERT_TRUE(copy->SetVertices(std::vector<glm::vec3>(4, glm::vec3(9.0f))));
  EXPECT_EQ(mesh->vertices()[0], glm::vec3(0.0f));

  mesh->Clear();
  EXPECT_EQ(mesh->vertexCount(), 0);
  EXPECT_TRUE(mesh->triangles().empty());
  EXPECT_TRUE(mesh->normals().empty());
  // Clear empties the data but keeps the dynamic mark, which is a setting of the mesh and not
  // content.
  EXPECT_TRUE(mesh->isDynamic());
  EXPECT_EQ(copy->vertexCount(), 4);
}

}  // namespace
