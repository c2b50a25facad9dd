#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"

namespace engine {
class Mesh;
class Material;
class MeshRenderer;
class Camera;
}  // namespace engine

namespace frontend_test {

/// Meshes and objects the frontend tests build scenes from, in code.
std::shared_ptr<engine::Mesh> MakeSphere(float radius, int rings, int segments);
/// An axis-aligned box of the given size centred on the origin, with face normals.
std::shared_ptr<engine::Mesh> MakeBox(const glm::vec3& size);
/// A triangle with red, green and blue corners at a, b, c (the skeleton view's colouring).
std::shared_ptr<engine::Mesh> MakeColouredTriangle(const glm::vec3& a, const glm::vec3& b,
                                                   const glm::vec3& c);

/// An object with a mesh filter and renderer drawing `mesh` with one material of `shader`.
engine::MeshRenderer& AddMeshObject(const char* name, std::shared_ptr<engine::Mesh> mesh,
                                    const glm::vec3& position, const engine::Color& color,
                                    const char* shader = "Standard");
/// A camera at `position` looking at `target`, tagged as the main camera.
engine::Camera& AddCamera(const glm::vec3& position, const glm::vec3& target);
/// A directional light travelling along `direction`.
engine::Light& AddSun(const glm::vec3& direction, engine::LightShadows shadows = engine::LightShadows::None);

}  // namespace frontend_test
