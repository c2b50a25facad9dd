/*
 * Gives physics tests a running engine and short calls that fill its scene with colliders. The
 * collider helpers share one pattern: create a game object, place it, add the collider, shape it
 * and hand back a reference for the test to change or compare. Mesh builders feed MeshObject, with
 * FlatGrid and CubeMesh both ending in MeshOf. The helpers are static and never touch the runtime
 * member; Step is what uses it, to let simulated time pass.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace physics_test {

/// A fresh runtime per test with helpers that place colliders.
class PhysicsTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so this is constructed before the test
  // body places its first collider and destroyed after the body ends.
  engine::Runtime runtime;

  static engine::BoxCollider& Box(const engine::Vector3& position, const engine::Vector3& size, int layer = 0,
                                  std::string name = "Box") {
    engine::GameObject& go = engine::GameObject::Create(std::move(name));
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
  }
  static engine::SphereCollider& Sphere(const engine::Vector3& position, float radius, int layer = 0,
                                        std::string name = "Sphere") {
    engine::GameObject& go = engine::GameObject::Create(std::move(name));
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(radius);
    return sphere;
  }
  /// A flat square of triangles at height y, `cells` x `cells` quads of side `size` / cells,
  /// clockwise seen from above.
  static std::shared_ptr<engine::Mesh> FlatGrid(float size, int cells, float y = 0.0f) {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    const float step = size / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z) {
      for (int x = 0; x <= cells; ++x) {
        vertices.emplace_back(-size / 2 + static_cast<float>(x) * step, y,
                              -size / 2 + static_cast<float>(z) * step);
      }
    }
    for (int z = 0; z < cells; ++z) {
      for (int x = 0; x < cells; ++x) {
        // Vertices lie row by row with cells + 1 per row, so c, one row further along Z, is a +
        // cells + 1. In FlatGrid(10, 2) the last quad (x = 1, z = 1) has a = 4, b = 5, c = 7, d =
        // 8.
        const int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
        // Both triangles share the diagonal b-c, and their order keeps the winding the same across
        // the grid.
        triangles.insert(triangles.end(), {a, c, b, b, c, d});
      }
    }
    return MeshOf(vertices, triangles);
  }
  static std::shared_ptr<engine::Mesh> MeshOf(const std::vector<engine::Vector3>& vertices,
                                              const std::vector<int>& triangles) {
    auto mesh = engine::Mesh::Create("test mesh");
    mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and this function
    // must return the mesh. A rejected array fails the test but does not stop it.
    EXPECT_TRUE(mesh->SetVertices(vertices));
    EXPECT_TRUE(mesh->SetTriangles(triangles));
    return mesh;
  }
  static engine::MeshCollider& MeshObject(std::shared_ptr<engine::Mesh> mesh, bool convex = false,
                                          const engine::Vector3& position = engine::Vector3(0.0f),
                                          std::string name = "Mesh") {
    engine::GameObject& go = engine::GameObject::Create(std::move(name));
    go.transform().SetPosition(position);
    auto& collider = go.AddComponent<engine::MeshCollider>();
    collider.SetConvex(convex);
    collider.SetSharedMesh(std::move(mesh));
    return collider;
  }
  /// A unit cube mesh (8 corners) centred at the origin.
  static std::shared_ptr<engine::Mesh> CubeMesh(float size = 1.0f) {
    const float h = size / 2;
    std::vector<engine::Vector3> v{{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                                   {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    // Corners 0-3 lie on the -Z side and 4-7 repeat them on the +Z side. Two triangles per face
    // give 36 indices, wound outwards in the same sense as FlatGrid's upward faces.
    std::vector<int> t{0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                       3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return MeshOf(v, t);
  }

  // Each tick is passed exactly the fixed time step, so Step(100) advances the runtime by 100 of
  // them.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) runtime.Tick(runtime.options().fixedDeltaTime);
  }
};

}  // namespace physics_test
