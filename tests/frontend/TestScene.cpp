/*
 * Builds small scenes in code: the Make functions compute mesh data, and the Add functions create
 * a game object, place it and attach its components. A mesh from the first group is passed to
 * AddMeshObject, which wraps it with a filter, a renderer and a material. The returned references
 * point at the new components, so a test can go on adjusting them.
 */
#include "tests/frontend/TestScene.h"

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace frontend_test {

// Walks rings from pole to pole and segments around the y axis. Both counts must be at least 1,
// since they are divisors. The last segment repeats the first one's positions, and each pole is a
// row of coincident vertices, so 2 rings and 4 segments give 3 * 5 = 15 vertices.
std::shared_ptr<engine::Mesh> MakeSphere(float radius, int rings, int segments) {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<int> triangles;
  const float pi = 3.14159265f;
  for (int r = 0; r <= rings; ++r) {
    const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      vertices.push_back(n * radius);
      normals.push_back(n);
    }
  }
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // A row holds segments + 1 vertices, so b lies directly below a on the next ring. With 4
      // segments, r = 1 and s = 2 give a = 7 and b = 12, and the triangles 7, 8, 12 and 8, 13, 12.
      const int a = r * (segments + 1) + s;
      const int b = a + segments + 1;
      triangles.insert(triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  }
  auto mesh = engine::Mesh::Create("Sphere");
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetTriangles(triangles);
  return mesh;
}

// Each of the six faces gets four vertices of its own, 24 in total, because a corner shared
// between faces could not carry three different normals.
std::shared_ptr<engine::Mesh> MakeBox(const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<int> triangles;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      const glm::vec3 n = axes[axis] * sign;
      const glm::vec3 u = axes[(axis + 1) % 3];
      const glm::vec3 v = axes[(axis + 2) % 3];
      const int base = static_cast<int>(vertices.size());
      for (const glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        // Before scaling, each component is -1 or 1, and h turns that into half the size. For size
        // (2, 4, 6), the +x face and c = (-1, 1) give (1, -1, 1) * (1, 2, 3) = (1, -2, 3).
        vertices.push_back((n + u * c.x + v * c.y) * h);
        normals.push_back(n);
      }
      triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  auto mesh = engine::Mesh::Create("Box");
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetTriangles(triangles);
  return mesh;
}

std::shared_ptr<engine::Mesh> MakeColouredTriangle(const glm::vec3& a, const glm::vec3& b,
                                                   const glm::vec3& c) {
  auto mesh = engine::Mesh::Create("Skeleton");
  mesh->MarkDynamic();
  const glm::vec3 vertices[] = {a, b, c};
  const engine::Color colors[] = {engine::Color::red, engine::Color::green, engine::Color::blue};
  const int triangles[] = {0, 1, 2};
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles);
  mesh->SetColors(colors);
  // Normals are derived from positions and indices, so this comes after both are set.
  mesh->RecalculateNormals();
  return mesh;
}

// The material is new for each call, so recolouring one object leaves the others alone.
engine::MeshRenderer& AddMeshObject(const char* name, std::shared_ptr<engine::Mesh> mesh,
                                    const glm::vec3& position, const engine::Color& color,
                                    const char* shader) {
  engine::GameObject& go = engine::GameObject::Create(name);
  go.transform().SetPosition(position);
  go.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
  auto& renderer = go.AddComponent<engine::MeshRenderer>();
  auto material = engine::Material::Create(std::string(name) + " material", shader);
  material->SetColor(color);
  renderer.SetSharedMaterial(material);
  return renderer;
}

// The target must differ from the position, because their difference is the view direction: from
// (0, 0, -3) to the origin it is (0, 0, 3).
engine::Camera& AddCamera(const glm::vec3& position, const glm::vec3& target) {
  engine::GameObject& go = engine::GameObject::Create("Camera");
  go.SetTag(engine::Camera::kMainCameraTag);
  go.transform().SetPosition(position);
  go.transform().SetRotation(engine::Quat::LookRotation(target - position));
  return go.AddComponent<engine::Camera>();
}

// Sets no position: a directional light is defined by its rotation.
engine::Light& AddSun(const glm::vec3& direction, engine::LightShadows shadows) {
  engine::GameObject& go = engine::GameObject::Create("Sun");
  go.transform().SetRotation(engine::Quat::LookRotation(direction));
  auto& light = go.AddComponent<engine::Light>();
  light.SetType(engine::LightType::Directional);
  light.SetShadows(shadows);
  return light;
}

}  // namespace frontend_test
