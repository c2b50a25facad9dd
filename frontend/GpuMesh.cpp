/*
 * Keeps one engine mesh in GPU buffers and draws it. Sync compares the mesh's stream versions with
 * those of the last upload, sends the streams that differ and records the attribute layout in the
 * vertex array. Bind then selects that vertex array, and Draw issues indexed triangles from it.
 * Every method that touches GL, constructor and destructor included, needs the context current.
 */
#include "frontend/GpuMesh.h"

#include <epoxy/gl.h>

namespace frontend {
namespace {

// Works on the vertex array that is bound at the time. glVertexAttribPointer captures the current
// GL_ARRAY_BUFFER, so the buffer must be bound first. A disabled slot reads the constant value
// that Bind sets.
void Attribute(unsigned slot, unsigned buffer, int components, bool enabled) {
  if (!enabled) {
    glDisableVertexAttribArray(slot);
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glEnableVertexAttribArray(slot);
  glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

}  // namespace

GpuMesh::GpuMesh() {
  glGenVertexArrays(1, &vao_);
  for (Stream* s : {&positions_, &normals_, &colors_, &uvs_, &indices_}) glGenBuffers(1, &s->buffer);
}

GpuMesh::~GpuMesh() {
  for (Stream* s : {&positions_, &normals_, &colors_, &uvs_, &indices_}) glDeleteBuffers(1, &s->buffer);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(Stream& stream, unsigned target, const void* data, std::size_t bytes, bool dynamic) {
  glBindBuffer(target, stream.buffer);
  const auto size = static_cast<GLsizeiptr>(bytes);
  // Static meshes get an exact allocation, dynamic ones only grow. With 1200 bytes allocated and
  // 600 to send, a dynamic mesh rewrites the first 600 and keeps 1200, while a static one
  // reallocates to 600.
  if (bytes > stream.capacity || (!dynamic && bytes != stream.capacity)) {
    glBufferData(target, size, data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    stream.capacity = bytes;
  } else if (bytes > 0) {
    // Same or smaller size: rewrite in place (dynamic meshes keep their largest allocation).
    glBufferSubData(target, 0, size, data);
  }
}

void GpuMesh::Sync(const engine::Mesh& mesh) {
  const engine::MeshVersions& v = mesh.versions();
  const bool dynamic = mesh.isDynamic();
  // Must stay bound throughout: the attribute setup and the index buffer binding below are stored
  // in it.
  glBindVertexArray(vao_);
  if (v.positions != positions_.version) {
    Upload(positions_, GL_ARRAY_BUFFER, mesh.vertices().data(),
           mesh.vertices().size() * sizeof(engine::Vector3), dynamic);
    positions_.version = v.positions;
    ++uploads_.positions;
    Attribute(kPositionSlot, positions_.buffer, 3, true);
  }
  if (v.normals != normals_.version) {
    // A stream that has become empty uploads nothing, but its version is still recorded and its
    // slot switched off, so old buffer contents are not read.
    hasNormals_ = !mesh.normals().empty();
    if (hasNormals_) {
      Upload(normals_, GL_ARRAY_BUFFER, mesh.normals().data(),
             mesh.normals().size() * sizeof(engine::Vector3), dynamic);
      ++uploads_.normals;
    }
    normals_.version = v.normals;
    Attribute(kNormalSlot, normals_.buffer, 3, hasNormals_);
  }
  if (v.colors != colors_.version) {
    hasColors_ = !mesh.colors().empty();
    if (hasColors_) {
      static_assert(sizeof(engine::Color) == 4 * sizeof(float));
      Upload(colors_, GL_ARRAY_BUFFER, mesh.colors().data(), mesh.colors().size() * sizeof(engine::Color),
             dynamic);
      ++uploads_.colors;
    }
    colors_.version = v.colors;
    Attribute(kColorSlot, colors_.buffer, 4, hasColors_);
  }
  if (v.uvs != uvs_.version) {
    hasUvs_ = !mesh.uv().empty();
    if (hasUvs_) {
      Upload(uvs_, GL_ARRAY_BUFFER, mesh.uv().data(), mesh.uv().size() * sizeof(engine::Vector2), dynamic);
      ++uploads_.uvs;
    }
    uvs_.version = v.uvs;
    Attribute(kUvSlot, uvs_.buffer, 2, hasUvs_);
  }
  if (v.indices != indices_.version) {
    // Indices are validated non-negative ints, so their bits are the unsigned 32-bit indices.
    static_assert(sizeof(int) == sizeof(GLuint));
    Upload(indices_, GL_ELEMENT_ARRAY_BUFFER, mesh.triangles().data(), mesh.triangles().size() * sizeof(int),
           dynamic);
    indices_.version = v.indices;
    // Draws are limited by this count, not by the buffer size, so leftover indices in a larger
    // dynamic buffer are not used.
    indexCount_ = static_cast<int>(mesh.triangles().size());
    ++uploads_.indices;
  }
  // Unbound so that a later index buffer binding elsewhere cannot replace this mesh's own.
  glBindVertexArray(0);
}

void GpuMesh::Bind() const {
  glBindVertexArray(vao_);
  // Constant attribute values stand in for missing streams; they are context state, not VAO state.
  if (!hasNormals_) glVertexAttrib3f(kNormalSlot, 0.0f, 0.0f, 0.0f);
  if (!hasColors_) glVertexAttrib4f(kColorSlot, 1.0f, 1.0f, 1.0f, 1.0f);
  if (!hasUvs_) glVertexAttrib2f(kUvSlot, 0.0f, 0.0f);
}

void GpuMesh::Draw() const {
  if (indexCount_ > 0) glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

// Any negative count draws the whole mesh. A range that does not fit is dropped, not clipped: with
// 36 indices, first 30 and count 6 draws, first 33 and count 6 draws nothing.
void GpuMesh::Draw(int first, int count) const {
  if (count < 0) {
    Draw();
    return;
  }
  if (first < 0 || count == 0 || first + count > indexCount_) return;
  // With an index buffer bound, the pointer argument is a byte offset: first 6 gives 24.
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(GLuint)));
}

}  // namespace frontend
