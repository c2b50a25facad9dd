/*
 * Keeps one dynamic mesh in step with the soft-body faces. Create must come first, since Update
 * returns at once without a mesh. Each Update refills the vertex list from the nodes and uploads
 * it, while the index list and corner colours are rewritten just when the vertex count differs.
 * The first Update leaves the colouring to BarycentricUtility; later count changes go through
 * WriteCornerColors.
 */
#include "game/softbody/SkeletonMesh.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/softbody/BarycentricUtility.h"

namespace Norvane {

namespace {

/// The node's position, or the origin for an index outside the node array.
glm::vec3 NodePosition(std::span<const SoftBodyNode> nodes, int index) {
  // A bad index still yields a vertex, so each face adds exactly three and the 3t numbering holds.
  return index >= 0 && static_cast<std::size_t>(index) < nodes.size()
             ? nodes[static_cast<std::size_t>(index)].position
             : glm::vec3(0.0f);
}

}  // namespace

SkeletonMesh::SkeletonMesh() = default;
SkeletonMesh::~SkeletonMesh() = default;

std::shared_ptr<engine::Mesh> SkeletonMesh::Create(engine::MeshRenderer& renderer) {
  _meshRenderer = renderer;
  _mesh = engine::Mesh::Create("SoftBodyMesh");
  _mesh->MarkDynamic();
  return _mesh;
}

bool SkeletonMesh::IsShown() const {
  const engine::MeshRenderer* renderer = _meshRenderer.get();
  return renderer && renderer->enabled() && _mesh && !_mesh->IsDestroyed();
}

void SkeletonMesh::Update(std::span<const SoftBodyNode> nodes, std::span<const SoftBodyTriangle> triangles) {
  if (!_mesh) return;
  engine::Mesh& mesh = *_mesh;

  _vertices.clear();
  for (const SoftBodyTriangle& t : triangles) {
    _vertices.push_back(NodePosition(nodes, t.nodeA));
    _vertices.push_back(NodePosition(nodes, t.nodeB));
    _vertices.push_back(NodePosition(nodes, t.nodeC));
  }
  const std::size_t n = _vertices.size();

  // The index list 0..n-1 only changes with the face count; between such changes only the
  // positions are written.
  const bool countChanged = n != _indices.size() || static_cast<std::size_t>(mesh.vertexCount()) != n;
  // The mesh's own count is tested too, so a new mesh from a second Create gets its indices even
  // when the face count is unchanged.
  if (countChanged) {
    mesh.SetTriangles({});  // the old list may name vertices past the new count
    if (n > static_cast<std::size_t>(engine::Mesh::kMaxVertices16))
      mesh.SetIndexFormat(engine::IndexFormat::UInt32);
    _indices.resize(n);
    for (std::size_t i = 0; i < n; ++i) _indices[i] = static_cast<int>(i);
  }
  mesh.SetVertices(_vertices);
  if (countChanged) {
    // The vertices are uploaded first because these indices refer to them.
    mesh.SetTriangles(_indices);
    if (_firstSettings) WriteCornerColors();
  }
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();

  if (!_firstSettings) {
    engine::Log::Info("Replace Mesh");
    BarycentricUtility::WithBarycentrics(mesh);
    _firstSettings = true;
  }
}

void SkeletonMesh::WriteCornerColors() {
  static constexpr engine::Color kCorners[3] = {
      {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
  _colors.resize(_indices.size());
  // The corner follows from the position in its face: vertex 7 gives 7 % 3 = 1, green.
  for (std::size_t i = 0; i < _colors.size(); ++i) _colors[i] = kCorners[i % 3];
  _mesh->SetColors(_colors);
}

void SkeletonMesh::Release() {
  // Without a current runtime the mesh is not passed to Destroy; the reference is just dropped.
  if (_mesh && engine::Runtime::TryCurrent()) engine::Destroy(*_mesh);
  _mesh.reset();
  _meshRenderer.reset();
  _vertices.clear();
  _indices.clear();
  _colors.clear();
}

}  // namespace Norvane
