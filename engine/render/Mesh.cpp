#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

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
  copy->indexFormat_ = indexFormat_;
  copy->dynamic_ = dynamic_;
  copy->bounds_ = bounds_;
  const std::uint64_t stamp = copy->Bump();
  copy->versions_ = MeshVersions{stamp, stamp, stamp, stamp, stamp, stamp, stamp};
  return copy;
}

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
    if (static_cast<std::size_t>(highest) >= count) {
      Log::Error("Mesh '{}': {} vertices are too few for the triangles, which reference vertex {}", name(),
                 count, highest);
      return false;
    }
  }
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

bool Mesh::SetTriangles(std::span<const int> triangles) {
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
  triangles_.assign(triangles.begin(), triangles.end());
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
  versions_.indices = Bump();
  return true;
}

void Mesh::Clear() {
  const std::uint64_t stamp = Bump();
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  uv_.clear();
  triangles_.clear();
  bounds_ = Bounds{};
  versions_ = MeshVersions{stamp, stamp, stamp, stamp, stamp, stamp, stamp};
}

void Mesh::RecalculateNormals() {
  // Reuses the normal stream's storage: skinned meshes recalculate every few frames.
  std::vector<Vector3>& sums = normals_;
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
    n = length > 0.0f ? n / length : Vector3(0.0f);
  }
  versions_.normals = Bump();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds{};
    return;
  }
  Vector3 lo = vertices_.front();
  Vector3 hi = lo;
  for (const Vector3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
