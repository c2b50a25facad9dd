#include "game/softbody/BarycentricUtility.h"

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

namespace {

/// Colour of corner k (0, 1, 2) of a triangle.
const engine::Color& CornerColor(std::size_t k) {
  static constexpr engine::Color kCorners[3] = {
      {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
  return kCorners[k];
}

/// The entries of `source` named by `indices`, in index order; empty when `source` is.
template <class T>
std::vector<T> Unweld(const std::vector<T>& source, const std::vector<int>& indices) {
  std::vector<T> out;
  if (source.empty()) return out;
  out.reserve(indices.size());
  for (const int index : indices) out.push_back(source[static_cast<std::size_t>(index)]);
  return out;
}

}  // namespace

engine::Mesh& BarycentricUtility::WithBarycentrics(engine::Mesh& mesh) {
  // Copies, since the mesh's own streams are replaced below.
  const std::vector<int> sourceIndices = mesh.triangles();
  const std::size_t n = sourceIndices.size();

  std::vector<engine::Vector3> positions = Unweld(mesh.vertices(), sourceIndices);
  const std::vector<engine::Vector3> normals = Unweld(mesh.normals(), sourceIndices);
  const std::vector<engine::Vector4> tangents = Unweld(mesh.tangents(), sourceIndices);
  const std::vector<engine::Vector2> uv = Unweld(mesh.uv(), sourceIndices);
  std::vector<int> indices(n);
  std::vector<engine::Color> colors(n);
  for (std::size_t i = 0; i < n; ++i) {
    indices[i] = static_cast<int>(i);
    colors[i] = CornerColor(i % 3);
  }

  // The old index list may name vertices past the new count, and a 16-bit mesh holds at most
  // 65535 vertices: drop the indices first and widen them when the corners need it.
  mesh.SetTriangles({});
  if (mesh.indexFormat() == engine::IndexFormat::UInt16 &&
      n > static_cast<std::size_t>(engine::Mesh::kMaxVertices16)) {
    mesh.SetIndexFormat(engine::IndexFormat::UInt32);
  }
  mesh.SetVertices(positions);
  if (!normals.empty()) {
    mesh.SetNormals(normals);
  } else {
    mesh.SetTriangles(indices);
    mesh.RecalculateNormals();
  }
  if (!tangents.empty()) mesh.SetTangents(tangents);
  if (!uv.empty()) mesh.SetUVs(uv);
  mesh.SetTriangles(indices);
  mesh.SetColors(colors);
  return mesh;
}
