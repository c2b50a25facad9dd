/*
 * Checks the component that sweeps a wheel-shaped cylinder through the physics scene and reports
 * the nearest accepted hit. The first tests cover its setup, the limits on its dimensions, and the
 * layout and lifetime of the mesh it builds. The later ones place boxes at known heights and
 * compare the reported collider and distance with values worked out by hand. A caster needs
 * UpdateMesh before it can cast, because it is created without a collision mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "game/vehicle/CylinderCaster.h"

namespace {

using engine::LayerMask;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
using Tarquel::Kelm::CylinderCaster;

// What a failed cast leaves in the hit distance, so it is compared exactly.
constexpr float kNoHit = std::numeric_limits<float>::max();

// gtest builds a new fixture, and with it a new runtime, for each test, so boxes placed by one
// test are not there in the next.
class CylinderCasterTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;

  // The position is the centre and the size is the full edge length: centre y -0.5 with height 1
  // puts the top at 0.
  static engine::BoxCollider& Box(const char* name, const Vector3& position, const Vector3& size,
                                  int layer = 0) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
  }
  /// A caster of the defaults (radius 0.3, width 0.2, 16 segments) with its mesh built.
  static CylinderCaster& Caster(const Vector3& position) {
    engine::GameObject& go = engine::GameObject::Create("CylinderCast");
    go.transform().SetPosition(position);
    auto& caster = go.AddComponent<CylinderCaster>();
    caster.UpdateMesh();
    return caster;
  }
};

TEST_F(CylinderCasterTest, CreationAddsAKinematicBodyAndAConvexTriggerWithoutMesh) {
  engine::GameObject& go = engine::GameObject::Create("CylinderCast");
  auto& caster = go.AddComponent<CylinderCaster>();
  ASSERT_NE(caster.rigidbody(), nullptr);
  ASSERT_NE(caster.meshCollider(), nullptr);
  // The body found on the object is the one the caster holds, so it sits on the caster's own
  // object.
  EXPECT_EQ(go.GetComponent<engine::Rigidbody>(), caster.rigidbody());
  EXPECT_TRUE(caster.rigidbody()->isKinematic());
  EXPECT_TRUE(caster.meshCollider()->convex());
  EXPECT_TRUE(caster.meshCollider()->isTrigger());
  EXPECT_EQ(caster.meshCollider()->sharedMesh(), nullptr);
  EXPECT_FLOAT_EQ(caster.Radius(), 0.3f);
  EXPECT_FLOAT_EQ(caster.Width(), 0.2f);
  EXPECT_EQ(caster.Resolution(), 16);
}

TEST_F(CylinderCasterTest, SettersClampRadiusWidthAndResolution) {
  auto& caster = engine::GameObject::Create("CylinderCast").AddComponent<CylinderCaster>();
  struct Case {
    int set;
    int stored;
  };
  // The floor is 8 segments. 9 stays 9, so odd counts are not rounded, and 24 shows that the
  // default of 16 is no ceiling.
  for (const Case c : {Case{3, 8}, Case{-5, 8}, Case{8, 8}, Case{9, 9}, Case{24, 24}}) {
    caster.SetResolution(c.set);
    EXPECT_EQ(caster.Resolution(), c.stored) << "set " << c.set;
  }
  // Zero and a negative value both end at 0.01, which keeps the cylinder from collapsing or
  // turning inside out.
  caster.SetRadius(0.0f);
  EXPECT_FLOAT_EQ(caster.Radius(), 0.01f);
  caster.SetWidth(-1.0f);
  EXPECT_FLOAT_EQ(caster.Width(), 0.01f);
  caster.SetRadius(0.45f);
  EXPECT_FLOAT_EQ(caster.Radius(), 0.45f);
}

TEST_F(CylinderCasterTest, MeshIsAnOpenCylinderAroundTheXAxis) {
  auto& caster = engine::GameObject::Create("CylinderCast").AddComponent<CylinderCaster>();
  struct Case {
    int resolution;
    float radius, width;
    int vertices, indices;
  };
  // Each segment has two vertices and two triangles, and the ends have no caps: 16 segments give
  // 32 vertices and 96 indices. The second case asks for 3 segments, is raised to 8, and so
  // expects 16 and 48.
  for (const Case c :
       {Case{16, 0.3f, 0.2f, 32, 96}, Case{3, 0.5f, 0.25f, 16, 48}, Case{9, 0.35f, 0.3f, 18, 54}}) {
    SCOPED_TRACE("resolution " + std::to_string(c.resolution));
    caster.SetResolution(c.resolution);
    caster.SetRadius(c.radius);
    caster.SetWidth(c.width);
    const std::shared_ptr<engine::Mesh> mesh = caster.GenerateMesh();
    ASSERT_EQ(mesh->vertexCount(), c.vertices);
    ASSERT_EQ(static_cast<int>(mesh->triangles().size()), c.indices);
    EXPECT_TRUE(mesh->normals().empty());
    EXPECT_TRUE(mesh->uv().empty());
    EXPECT_TRUE(mesh->colors().empty());
    const auto& v = mesh->vertices();
    for (int i = 0; i < c.vertices; ++i) {
      // Vertices come in pairs along the rim, the even one on the -X side and the odd one on the
      // +X side.
      EXPECT_FLOAT_EQ(v[i].x, i % 2 == 0 ? -c.width / 2 : c.width / 2);
      // The distance from the X axis must equal the radius for each vertex.
      EXPECT_NEAR(std::hypot(v[i].y, v[i].z), c.radius, 1e-6f);
    }
    // Vertex 0 (θ = 0) lies at (−w/2, 0, −r); a quarter turn later the rim is at the top.
    EXPECT_NEAR(v[0].y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(v[0].z, -c.radius);
    // The last pair of triangles wraps around to vertices 0 and 1.
    const auto& t = mesh->triangles();
    // n is the segment count and last the offset of the final six indices. For 16 segments last is
    // 90 and the tail is 30, 31, 0, 31, 1, 0.
    const int n = c.vertices / 2, last = 6 * (n - 1);
    const std::vector<int> tail(t.begin() + last, t.end());
    EXPECT_EQ(tail, (std::vector<int>{2 * n - 2, 2 * n - 1, 0, 2 * n - 1, 1, 0}));
    EXPECT_EQ((std::vector<int>(t.begin(), t.begin() + 6)), (std::vector<int>{0, 1, 2, 1, 3, 2}));
  }
  caster.SetResolution(16);
  const auto sixteen = caster.GenerateMesh();
  // Segment k starts at vertex 2k, so vertex 8 belongs to segment 4 of 16, a quarter of the
  // circle. The radius is still 0.35 from the last case above, hence the expected height.
  const engine::Vector3 quarter = sixteen->vertices()[8];  // θ = π/2
  EXPECT_NEAR(quarter.y, 0.35f, 1e-6f);
  EXPECT_NEAR(quarter.z, 0.0f, 1e-6f);
}

TEST_F(CylinderCasterTest, UpdateMeshReplacesAndReleasesThePreviousMesh) {
  CylinderCaster& caster = Caster({0, 5, 0});
  // Holding the pointer keeps the C++ object alive after the swap, so its destroyed flag can still
  // be read.
  const std::shared_ptr<engine::Mesh> first = caster.meshCollider()->sharedMesh();
  ASSERT_NE(first, nullptr);
  caster.SetRadius(0.4f);
  caster.UpdateMesh();
  const std::shared_ptr<engine::Mesh> second = caster.meshCollider()->sharedMesh();
  ASSERT_NE(second, first);
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_FALSE(second->IsDestroyed());
  // With 16 segments a vertex lies exactly at the top and another at the bottom, so the half
  // height equals the radius. A count not divisible by four would come out smaller.
  EXPECT_NEAR(second->bounds().extents.y, 0.4f, 1e-5f);
  // The caster's current mesh has to go with its object, not only when a newer mesh replaces it.
  engine::DestroyImmediate(caster.gameObject());
  EXPECT_TRUE(second->IsDestroyed());
}

TEST_F(CylinderCasterTest, CastReportsTheNearestHitOnAcceptedLayers) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);                       // top at 0
  Box("Kerb", {0, 0.25f, 0}, {1, 0.5f, 1}, 5);                        // top at 0.5, on layer 5
  auto& marker = Box("Marker", {0, 0.6f, 0}, {0.2f, 0.2f, 0.2f}, 0);  // top at 0.7, a trigger
  marker.SetIsTrigger(true);
  CylinderCaster& caster = Caster({0, 1.5f, 0});  // lowest point of the cylinder at 1.2
  RaycastHit hit;
  struct Case {
    const char* name;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    const char* collider;
    float distance;
  };
  // Each distance is 1.2 minus the top of the box hit: 0.5 for the marker, 0.7 for the kerb, 1.2
  // for the ground. The third case must ignore triggers, or the marker, also on layer 0, would be
  // met first; in the last the mask alone rules it out.
  const Case cases[] = {
      {"everything, triggers", LayerMask::Everything(), QueryTriggerInteraction::Collide, "Marker", 0.5f},
      {"everything, no triggers", LayerMask::Everything(), QueryTriggerInteraction::Ignore, "Kerb", 0.7f},
      {"kerb layer left out", LayerMask::Everything().Without(5), QueryTriggerInteraction::Ignore, "Ground",
       1.2f},
      {"only the kerb layer", LayerMask::Of({5}), QueryTriggerInteraction::Collide, "Kerb", 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(caster.Cast({0, -1, 0}, hit, 3.0f, c.mask, c.triggers));
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name(), c.collider);
    EXPECT_NEAR(hit.distance, c.distance, 0.01f);
  }
  // Only colliders outside the mask, or out of reach: no hit, and the record keeps the largest float.
  EXPECT_FALSE(caster.Cast({0, -1, 0}, hit, 3.0f, LayerMask::Of({7}), QueryTriggerInteraction::Collide));
  // The record still held the kerb from the loop, so this shows that a miss overwrites an old
  // result.
  EXPECT_EQ(hit.distance, kNoHit);
  EXPECT_EQ(hit.collider, nullptr);
  // The nearest solid top is 0.7 away, beyond the 0.3 reach.
  EXPECT_FALSE(caster.Cast({0, -1, 0}, hit, 0.3f, LayerMask::Everything(), QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.distance, kNoHit);
  EXPECT_FALSE(caster.Cast({0, 1, 0}, hit, 3.0f, LayerMask::Everything(), QueryTriggerInteraction::Collide));
}

TEST_F(CylinderCasterTest, CastSweepsTheCylinderShapeNotItsAxis) {
  // A kerb beside the wheel's axis but under its rim: a ray down the axis misses it, the tyre does not.
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 0);
  Box("Kerb", {0, 0.25f, 0.45f}, {1, 0.5f, 0.4f}, 0);  // spans z 0.25..0.65, top at 0.5
  CylinderCaster& caster = Caster({0, 1.5f, 0});
  RaycastHit hit;
  ASSERT_TRUE(caster.Cast({0, -1, 0}, hit, 3.0f, LayerMask::Everything(), QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "Kerb");
  // The 16-sided rim at z = 0.25 lies 0.155 above its lowest point (1.2), so it meets the kerb's
  // edge after 0.845; the shapes' collision margins round that corner by a few centimetres.
  EXPECT_NEAR(hit.distance, 0.845f, 0.04f);
  // The control: a ray from the caster's centre with the same direction and reach passes beside
  // the kerb, which starts at z = 0.25, and lands on the ground.
  EXPECT_TRUE(engine::Physics::Raycast({0, 1.5f, 0}, {0, -1, 0}, hit, 3.0f));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
}

TEST_F(CylinderCasterTest, EqualDistancesKeepTheSweepsFirstHit) {
  // Two boxes the cylinder already overlaps at the start: both are met at distance 0.
  Box("Left", {-0.5f, -0.5f, 0}, {1, 1, 2}, 0);
  Box("Right", {0.5f, -0.5f, 0}, {1, 1, 2}, 4);
  // The lowest point is 0.2 - 0.3 = -0.1, below the box tops at 0, and the width spans x -0.1 to
  // 0.1 across the seam, so both boxes are overlapped.
  CylinderCaster& caster = Caster({0, 0.2f, 0});
  // Which box comes first in a tie is up to the physics engine, so the order is read from the raw
  // sweep instead of being assumed.
  const std::vector<RaycastHit> sweep =
      caster.rigidbody()->SweepTestAll({0, -1, 0}, 3.0f, QueryTriggerInteraction::Ignore);
  // Guards the indexing below, and the two zero distances after it prove that there really is a
  // tie.
  ASSERT_EQ(sweep.size(), 2u);
  ASSERT_EQ(sweep[0].distance, 0.0f);
  ASSERT_EQ(sweep[1].distance, 0.0f);
  RaycastHit hit;
  ASSERT_TRUE(caster.Cast({0, -1, 0}, hit, 3.0f, LayerMask::Everything(), QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, sweep[0].collider);
  EXPECT_EQ(hit.distance, 0.0f);
  // With the first one's layer left out, the second is taken.
  const int firstLayer = sweep[0].collider->gameObject().layer();
  ASSERT_TRUE(caster.Cast({0, -1, 0}, hit, 3.0f, LayerMask::Everything().Without(firstLayer),
                          QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, sweep[1].collider);
}

}  // namespace
