#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace frontend {

/// One vertex of the passes that draw plain coloured geometry (lines, gizmos).
struct ColorVertex {
  glm::vec3 position;
  glm::vec4 color;
};

/// A vertex array over one streamed buffer of ColorVertex, rewritten each frame: the buffer grows
/// when a frame needs more room and is otherwise overwritten in place. Needs a current GL context.
class ColorVertexStream {
 public:
  ColorVertexStream();
  ~ColorVertexStream();
  ColorVertexStream(const ColorVertexStream&) = delete;
  ColorVertexStream& operator=(const ColorVertexStream&) = delete;

  /// Uploads the vertices (the vertex array stays bound).
  void Upload(const std::vector<ColorVertex>& vertices);
  /// Binds the vertex array for drawing what was uploaded last.
  void Bind() const;

 private:
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace frontend
