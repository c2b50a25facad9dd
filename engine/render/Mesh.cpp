/*
 * Owns the vertex streams and one index list cut into consecutive sub-meshes, and guards the sizes
 * and index ranges that tie them together. Setters check first, then write, then stamp the
 * affected streams with a new value of the shared change counter. Positions come first when
 * filling a mesh, because the other streams and the triangles are checked against the vertex
 * count.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Keeps an optional stream as long as the positions. An empty stream means absent and stays so;
// one that already fits keeps its version. Going from 4 to 6 vertices gives existing normals two
// zero entries and the new stamp.
template <class T>
void ResizeIfPresent(std::vector<T>& stream, std::size_t count, const T& fill, std::uint64_t& version,
                     std::uint64_t stamp) {
  if (stream.empty() || stream.size() == count) return;
  stream.resize(count, fill);
  version = stamp;
}

}  // namespace

Mesh::Mesh(std::string name) {
  SetName(std::move(name));
}

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  return std::make_shared<Mesh>(std::move(name));
}

std::shared_ptr<Mesh> Mesh::Clone() const {
  auto copy = std::make_shared<Mesh>(name());
  copy->vertices_ = vertices_;
  copy->normals_ = normals_;
  copy->tangents_ = tangents_;
  copy->colors_ = colors_;
  copy->uv_ = uv_;
  copy->triangles_ = triangles_;
  copy->subMeshes_ = subMeshes_;
  copy->indexFormat_ = indexFormat_;
  copy->dynamic_ = dynamic_;
  copy->bounds_ = bounds_;
  // The copy's counter starts at 0, so this makes every stream read version 1, regardless of the
  // source's counters.
  const std::uint64_t stamp = copy->Bump();
  copy->versions_ = MeshVersions{stamp, stamp, stamp, stamp, stamp, stamp, stamp};
  return copy;
}

// Both refusals come before the first write, so a failed call changes neither data nor versions.
// The bounds are not recomputed here; RecalculateBounds or SetTriangles does that.
bool Mesh::SetVertices(std::span<const Vector3> vertices) {
  const std::size_t count = vertices.size();
  if (indexFormat_ == IndexFormat::UInt16 && count > static_cast<std::size_t>(kMaxVertices16)) {
    Log::Error(
        "Mesh '{}': {} vertices do not fit 16-bit indices (at most {}); set the index format to "
        "UInt32 first",
        name(), count, kMaxVertices16);
    return false;
  }
  if (!triangles_.empty()) {
    const int highest = *std::max_element(triangles_.begin(), triangles_.end());
    // The cast cannot wrap because ValidateTriangles lets no negative index in. A highest index of
    // 5 needs at least 6 vertices.
    if (static_cast<std::size_t>(highest) >= count) {
      Log::Error("Mesh '{}': {} vertices are too few for the triangles, which reference vertex {}", name(),
                 count, highest);
      return false;
    }
  }
  // One stamp serves the positions and every stream resized with them, so a single call moves the
  // counter once.
  const std::uint64_t stamp = Bump();
  vertices_.assign(vertices.begin(), vertices.end());
  versions_.positions = stamp;
  ResizeIfPresent(normals_, count, Vector3(0.0f), versions_.normals, stamp);
  ResizeIfPresent(tangents_, count, Vector4(0.0f), versions_.tangents, stamp);
  ResizeIfPresent(colors_, count, Color::white, versions_.colors, stamp);
  ResizeIfPresent(uv_, count, Vector2(0.0f), versions_.uvs, stamp);
  return true;
}

bool Mesh::CheckStreamSize(std::size_t size, const char* stream) const {
  // Size 0 passes at any vertex count, which is how a caller removes a stream.
  if (size == 0 || size == vertices_.size()) return true;
  Log::Error("Mesh '{}': {} has {} entries but the mesh has {} vertices", name(), stream, size,
             vertices_.size());
  return false;
}

bool Mesh::SetNormals(std::span<const Vector3> normals) {
  if (!CheckStreamSize(normals.size(), "normals")) return false;
  normals_.assign(normals.begin(), normals.end());
  versions_.normals = Bump();
  return true;
}

bool Mesh::SetTangents(std::span<const Vector4> tangents) {
  if (!CheckStreamSize(tangents.size(), "tangents")) return false;
  tangents_.assign(tangents.begin(), tangents.end());
  versions_.tangents = Bump();
  return true;
}

bool Mesh::SetColors(std::span<const Color> colors) {
  if (!CheckStreamSize(colors.size(), "colors")) return false;
  colors_.assign(colors.begin(), colors.end());
  versions_.colors = Bump();
  return true;
}

bool Mesh::SetUVs(std::span<const Vector2> uv) {
  if (!CheckStreamSize(uv.size(), "uv")) return false;
  uv_.assign(uv.begin(), uv.end());
  versions_.uvs = Bump();
  return true;
}

// Checks the whole list before the caller writes anything. An empty list passes, even on a mesh
// without vertices.
bool Mesh::ValidateTriangles(std::span<const int> triangles) const {
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh '{}': the triangle list holds {} indices, not a multiple of 3", name(),
               triangles.size());
    return false;
  }
  const int count = vertexCount();
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    if (triangles[i] < 0 || triangles[i] >= count) {
      Log::Error("Mesh '{}': triangle index {} at position {} is out of range (the mesh has {} vertices)",
                 name(), triangles[i], i, count);
      return false;
    }
  }
  return true;
}

bool Mesh::SetTriangles(std::span<const int> triangles) {
  if (!ValidateTriangles(triangles)) return false;
  triangles_.assign(triangles.begin(), triangles.end());
  subMeshes_.assign(1, SubMesh{0, triangles_.size()});
  versions_.indices = Bump();
  RecalculateBounds();
  return true;
}

// Counts below 1 become 1, so a sub-mesh 0 exists at all times.
void Mesh::SetSubMeshCount(int count) {
  const std::size_t n = static_cast<std::size_t>(std::max(count, 1));
  if (n == subMeshes_.size()) return;
  if (n < subMeshes_.size()) {
    // Sub-meshes lie back to back, so the first dropped one's start is the length to keep. With
    // counts 6 and 3, shrinking to one sub-mesh cuts the list at 6. This must run before
    // subMeshes_ shrinks.
    triangles_.resize(subMeshes_[n].start);
    subMeshes_.resize(n);
  } else {
    // New sub-meshes start at the end of the list, which keeps the ranges consecutive once they
    // are filled.
    subMeshes_.resize(n, SubMesh{triangles_.size(), 0});
  }
  versions_.indices = Bump();
}

std::span<const int> Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return {};
  const SubMesh& s = subMeshes_[static_cast<std::size_t>(subMesh)];
  return std::span<const int>(triangles_).subspan(s.start, s.count);
}

bool Mesh::SetTriangles(std::span<const int> triangles, int subMesh) {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Mesh '{}': sub-mesh {} does not exist ({} sub-meshes)", name(), subMesh, subMeshCount());
    return false;
  }
  if (!ValidateTriangles(triangles)) return false;
  SubMesh& target = subMeshes_[static_cast<std::size_t>(subMesh)];
  const auto at = triangles_.begin() + static_cast<std::ptrdiff_t>(target.start);
  triangles_.erase(at, at + static_cast<std::ptrdiff_t>(target.count));
  // The position is computed afresh because erase invalidated `at`.
  triangles_.insert(triangles_.begin() + static_cast<std::ptrdiff_t>(target.start), triangles.begin(),
                    triangles.end());
  // Signed, since a shorter list moves later sub-meshes down, and taken before target.count is
  // overwritten. With counts 6, 3, 3, replacing sub-mesh 0 by 3 indices gives -3, so starts 6 and
  // 9 become 3 and 6.
  const std::ptrdiff_t shift =
      static_cast<std::ptrdiff_t>(triangles.size()) - static_cast<std::ptrdiff_t>(target.count);
  target.count = triangles.size();
  for (std::size_t i = static_cast<std::size_t>(subMesh) + 1; i < subMeshes_.size(); ++i) {
    subMeshes_[i].start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(subMeshes_[i].start) + shift);
  }
  versions_.indices = Bump();
  RecalculateBounds();
  return true;
}

bool Mesh::SetIndexFormat(IndexFormat format) {
  if (format == indexFormat_) return true;
  if (format == IndexFormat::UInt16 && vertexCount() > kMaxVertices16) {
    Log::Error("Mesh '{}': {} vertices do not fit 16-bit indices (at most {})", name(), vertexCount(),
               kMaxVertices16);
    return false;
  }
  indexFormat_ = format;
  // The stored indices stay ints in either format; the counter moves because their upload width
  // changes.
  versions_.indices = Bump();
  return true;
}

void Mesh::Clear() {
  // The counter continues instead of restarting, so the emptied mesh still shows up as a change in
  // every stream.
  const std::uint64_t stamp = Bump();
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  uv_.clear();
  triangles_.clear();
  subMeshes_.assign(1, SubMesh{});
  bounds_ = Bounds{};
  versions_ = MeshVersions{stamp, stamp, stamp, stamp, stamp, stamp, stamp};
}

void Mesh::RecalculateNormals() {
  // Reuses the normal stream's storage: skinned meshes recalculate every few frames.
  std::vector<Vector3>& sums = normals_;
  // Zeroes the accumulators and gives the stream one entry per vertex, even if it was absent
  // before.
  sums.assign(vertices_.size(), Vector3(0.0f));
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // The cross product's length is twice the triangle's area: larger faces weigh more.
    const Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  for (Vector3& n : sums) {
    const float length = glm::length(n);
    // The test avoids dividing by zero where no face contributed or the contributions cancel out.
    n = length > 0.0f ? n / length : Vector3(0.0f);
  }
  versions_.normals = Bump();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds{};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box: x values 5 to 7 give 5..7, not
  // 0..7.
  Vector3 lo = vertices_.front();
  Vector3 hi = lo;
  for (const Vector3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
