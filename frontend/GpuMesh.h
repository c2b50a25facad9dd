#pragma once

#include <cstdint>

#include "engine/render/Mesh.h"

namespace frontend {

/// Vertex attribute slots every frontend shader uses.
enum AttributeSlot : unsigned { kPositionSlot = 0, kNormalSlot = 1, kColorSlot = 2, kUvSlot = 3 };

/// Upload counters of one GPU mesh, one per stream (tests and the frame statistics read them).
struct MeshUploads {
  int positions = 0;
  int normals = 0;
  int colors = 0;
  int uvs = 0;
  int indices = 0;
};

/// The GPU copy of one engine mesh: a vertex array with one buffer per stream and an index
/// buffer. `Sync` re-uploads only the streams whose change version moved since the last sync, so
/// a mesh rewritten every frame (the skeleton, skid marks) sends its positions and nothing else.
class GpuMesh {
 public:
  GpuMesh();
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Sync(const engine::Mesh& mesh);
  /// Binds the vertex array and sets the constant attributes of missing streams.
  void Bind() const;
  /// Draws every triangle (the vertex array must be bound).
  void Draw() const;
  /// Draws `count` indices from `first` (-1: every index).
  void Draw(int first, int count) const;

  bool hasNormals() const { return hasNormals_; }
  bool hasColors() const { return hasColors_; }
  bool hasUvs() const { return hasUvs_; }
  int indexCount() const { return indexCount_; }
  const MeshUploads& uploads() const { return uploads_; }

 private:
  struct Stream {
    unsigned buffer = 0;
    std::size_t capacity = 0;  // bytes allocated on the GPU
    std::uint64_t version = 0;
  };
  void Upload(Stream& stream, unsigned target, const void* data, std::size_t bytes, bool dynamic);

  unsigned vao_ = 0;
  Stream positions_, normals_, colors_, uvs_, indices_;
  bool hasNormals_ = false;
  bool hasColors_ = false;
  bool hasUvs_ = false;
  int indexCount_ = 0;
  MeshUploads uploads_;
};

}  // namespace frontend
