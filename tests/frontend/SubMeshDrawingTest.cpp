/*
 * Renders one mesh with two sub-meshes and two unlit materials, then reads pixels back to see
 * which material coloured which half. The scene is built once. The second picture differs from the
 * first by a single replaced material, so a change on the left half would mean the slots are mixed
 * up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/TestScene.h"

namespace frontend_test {
namespace {

using SubMeshDrawingTest = FrontendTest;

std::shared_ptr<engine::Material> Unlit(const engine::Color& c) {
  auto m = engine::Material::Create("m", "Unlit/Color");
  m->SetColor(c);
  return m;
}

TEST_F(SubMeshDrawingTest, EachMaterialSlotDrawsItsOwnSubMesh) {
  Open();
  AddCamera({0, 0, -3}, {0, 0, 0});
  // Left square: sub-mesh 0 (the body); right square: sub-mesh 1 (the window).
  auto mesh = engine::Mesh::Create("Car");
  // Both squares use vertices 2 and 3, the edge at x = 0, so the sub-meshes differ in their index
  // lists and not in their vertices.
  const glm::vec3 v[] = {{-1, -0.5f, 0}, {-1, 0.5f, 0}, {0, 0.5f, 0}, {0, -0.5f, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}};
  mesh->SetVertices(v);
  mesh->SetSubMeshCount(2);
  const int body[] = {0, 1, 2, 0, 2, 3};
  const int window[] = {3, 2, 4, 3, 4, 5};
  mesh->SetTriangles(body, 0);
  mesh->SetTriangles(window, 1);
  engine::MeshRenderer& renderer = AddMeshObject("Car", mesh, {0, 0, 0}, engine::Color::white, "Unlit/Color");
  renderer.SetSharedMaterials({Unlit(engine::Color::red), Unlit(engine::Color::blue)});

  // Screen y counts up from the bottom while image rows count down from the top, hence the flip:
  // screen y 0 reads row kHeight - 1.
  const auto at = [&](const frontend::Image& img, glm::vec3 p, int channel) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(p);
    return static_cast<int>(img.Channel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y), channel));
  };
  const frontend::Image first = Picture();
  EXPECT_GT(at(first, {-0.5f, 0, 0}, 0), 200);
  EXPECT_LT(at(first, {-0.5f, 0, 0}, 2), 40);
  EXPECT_GT(at(first, {0.5f, 0, 0}, 2), 200);
  EXPECT_LT(at(first, {0.5f, 0, 0}, 0), 40);

  // Swapping the window slot's material (a broken window) changes only the window.
  auto materials = renderer.sharedMaterials();
  // Slot 0 keeps its red material object; the edited list takes effect through SetSharedMaterials.
  materials[1] = Unlit(engine::Color::green);
  renderer.SetSharedMaterials(materials);
  const frontend::Image swapped = Picture();
  EXPECT_GT(at(swapped, {-0.5f, 0, 0}, 0), 200);
  EXPECT_GT(at(swapped, {0.5f, 0, 0}, 1), 200);
  EXPECT_LT(at(swapped, {0.5f, 0, 0}, 2), 40);
}

}  // namespace
}  // namespace frontend_test
