#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/softbody/SoftBodyNode.h"
#include "game/softbody/SoftBodyTriangle.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace Norvane {

/// The skeleton view of the soft-body manager: every collision face of every body as one mesh with
/// three vertices of its own per face (in global face order, at the current node positions) whose
/// corners are coloured red, green and blue, so that an edge-drawing material shows the truss faces
/// as a wireframe. The scene driver shows the mesh through its own renderer and toggles it; while
/// that renderer is enabled the manager rebuilds the mesh at the end of every physics step.
///
/// The manager owns one and forwards to it: `CreateMesh(renderer)` -> `Create`, the end of
/// `UpdateStep` -> `if (IsShown()) Update(nodes, triangles)`, teardown -> `Release`.
class SkeletonMesh {
 public:
  SkeletonMesh();
  ~SkeletonMesh();
  SkeletonMesh(const SkeletonMesh&) = delete;
  SkeletonMesh& operator=(const SkeletonMesh&) = delete;

  /// Remembers the renderer and returns a new, empty, dynamic mesh named "SoftBodyMesh" for the
  /// caller's mesh filter.
  std::shared_ptr<engine::Mesh> Create(engine::MeshRenderer& renderer);

  /// Whether the mesh exists and its renderer exists and is enabled.
  bool IsShown() const;

  /// Rebuilds the mesh from the global arrays: vertices 3t, 3t+1, 3t+2 are the positions of nodes
  /// A, B, C of face t, triangle t is (3t, 3t+1, 3t+2). The first rebuild colours the corners
  /// (logging "Replace Mesh"); a later change of the face count colours them again. Indices become
  /// 32-bit once the vertex count needs it. Nothing without a mesh.
  void Update(std::span<const SoftBodyNode> nodes, std::span<const SoftBodyTriangle> triangles);

  /// Destroys the mesh and forgets it and the renderer; the vertex and index lists are emptied.
  void Release();

  const std::shared_ptr<engine::Mesh>& mesh() const { return _mesh; }
  /// True once the first rebuild has coloured the mesh.
  bool firstSettings() const { return _firstSettings; }

 private:
  void WriteCornerColors();

  std::shared_ptr<engine::Mesh> _mesh;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  std::vector<glm::vec3> _vertices;
  std::vector<int> _indices;
  std::vector<engine::Color> _colors;
  bool _firstSettings = false;
};

}  // namespace Norvane
