#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Bounds.h"

namespace engine {

/// Width of a mesh's triangle indices. 16-bit meshes hold at most 65535 vertices.
enum class IndexFormat { UInt16, UInt32 };

/// Change counters of a mesh: `any` moves on every change, each stream's counter on a change of
/// that stream (set to the value `any` took then), so the frontend re-uploads only what changed.
struct MeshVersions {
  std::uint64_t any = 0;
  std::uint64_t positions = 0;
  std::uint64_t normals = 0;
  std::uint64_t tangents = 0;
  std::uint64_t colors = 0;
  std::uint64_t uvs = 0;
  std::uint64_t indices = 0;
};

/// Triangle mesh asset: vertex streams (positions, normals, tangents, colours, one uv channel) and
/// one triangle index list. Held by `std::shared_ptr<Mesh>`; `Destroy(mesh)` marks it gone for
/// every handle. Streams other than positions are either empty or exactly `vertexCount()` long.
/// Setters validate their input: a refused change logs an error line, returns false and leaves
/// the mesh as it was. Main thread only.
class Mesh : public Object {
 public:
  static constexpr int kMaxVertices16 = 65535;

  explicit Mesh(std::string name = {});
  static std::shared_ptr<Mesh> Create(std::string name = {});
  /// A new, independent mesh with the same name, streams, index format, bounds and dynamic flag.
  std::shared_ptr<Mesh> Clone() const;

  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  /// Replaces the positions. Refused when the triangles reference a vertex past the new count or
  /// when a 16-bit mesh would hold more than 65535 vertices. Other non-empty streams are resized
  /// to the new count (new entries: zero, colours white).
  bool SetVertices(std::span<const Vector3> vertices);

  const std::vector<Vector3>& normals() const { return normals_; }
  /// Empty, or one per vertex.
  bool SetNormals(std::span<const Vector3> normals);
  const std::vector<Vector4>& tangents() const { return tangents_; }
  bool SetTangents(std::span<const Vector4> tangents);
  const std::vector<Color>& colors() const { return colors_; }
  bool SetColors(std::span<const Color> colors);
  /// First texture-coordinate channel.
  const std::vector<Vector2>& uv() const { return uv_; }
  bool SetUVs(std::span<const Vector2> uv);

  /// Three indices per triangle: every sub-mesh's list, one after the other.
  const std::vector<int>& triangles() const { return triangles_; }
  /// Replaces all sub-meshes with one holding `triangles`. Refused unless the count is a multiple
  /// of 3 and every index lies in [0, vertexCount). Recalculates the bounds, as common engines do
  /// when the index list is assigned.
  bool SetTriangles(std::span<const int> triangles);

  /// Sub-meshes are consecutive parts of the index list; renderer material slot i draws
  /// sub-mesh i. A mesh has at least one (possibly empty) sub-mesh.
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  /// Grows with empty sub-meshes or drops the last ones with their triangles (at least 1).
  void SetSubMeshCount(int count);
  /// The triangles of one sub-mesh (empty for an index out of range).
  std::span<const int> GetTriangles(int subMesh) const;
  /// Replaces one sub-mesh's triangles, validated as SetTriangles; an index out of range is refused.
  bool SetTriangles(std::span<const int> triangles, int subMesh);

  IndexFormat indexFormat() const { return indexFormat_; }
  /// Refuses UInt16 while the mesh holds more than 65535 vertices.
  bool SetIndexFormat(IndexFormat format);

  /// Removes every vertex stream and the triangles; keeps the name, index format and dynamic flag.
  void Clear();
  /// Hint that the mesh is rewritten often (the frontend keeps it in a streaming buffer).
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }

  /// Smooth per-vertex normals: each triangle adds its area-weighted face normal (the cross
  /// product of its edges, clockwise front faces as seen in left-handed space) to its three
  /// corners; the sums are normalised. Vertices of no triangle, or only degenerate ones, get zero.
  void RecalculateNormals();
  /// Bounds = the box of all vertex positions (a zero box at the origin when there are none).
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

  const MeshVersions& versions() const { return versions_; }
  std::uint64_t version() const { return versions_.any; }

 private:
  std::uint64_t Bump() { return ++versions_.any; }
  bool CheckStreamSize(std::size_t size, const char* stream) const;

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  bool ValidateTriangles(std::span<const int> triangles) const;

  struct SubMesh {
    std::size_t start = 0;
    std::size_t count = 0;
  };
  std::vector<int> triangles_;
  std::vector<SubMesh> subMeshes_{SubMesh{}};
  IndexFormat indexFormat_ = IndexFormat::UInt16;
  bool dynamic_ = false;
  Bounds bounds_;
  MeshVersions versions_;
};

}  // namespace engine
