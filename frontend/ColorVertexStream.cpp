/*
 * Keeps one vertex array tied to one buffer of interleaved positions and colours: the constructor
 * records the attribute layout once, so Upload only has to refill the buffer and Bind is enough
 * before a draw.
 */
#include "frontend/ColorVertexStream.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "frontend/GpuMesh.h"

namespace frontend {

ColorVertexStream::ColorVertexStream() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(kPositionSlot);
  glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                        reinterpret_cast<const void*>(offsetof(ColorVertex, position)));
  glEnableVertexAttribArray(kColorSlot);
  glVertexAttribPointer(kColorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                        reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
  glBindVertexArray(0);
}

ColorVertexStream::~ColorVertexStream() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void ColorVertexStream::Bind() const { glBindVertexArray(vao_); }

void ColorVertexStream::Upload(const std::vector<ColorVertex>& vertices) {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::size_t bytes = vertices.size() * sizeof(ColorVertex);
  // Storage is reallocated only when the data outgrows it and never shrinks: uploads of 100, 60
  // and 120 vertices allocate, overwrite the front, then allocate again. An empty upload leaves
  // the old contents in place.
  if (bytes > capacity_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices.data(), GL_STREAM_DRAW);
    capacity_ = bytes;
  } else if (bytes > 0) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  }
}

}  // namespace frontend
