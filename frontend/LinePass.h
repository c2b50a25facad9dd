#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "frontend/ColorVertexStream.h"
#include "frontend/DrawList.h"
#include "frontend/ShaderProgram.h"

namespace frontend {

/// Draws the frame's line renderers as camera-facing ribbons: width and colour run from the
/// start to the end values along the line, tinted by the material colour. All lines of a camera
/// go into one streaming buffer and one draw call.
class LinePass {
 public:
  LinePass();
  ~LinePass();
  LinePass(const LinePass&) = delete;
  LinePass& operator=(const LinePass&) = delete;

  void Draw(const DrawList& list, const CameraItem& camera);

 private:
  using Vertex = ColorVertex;
  void AddLine(const engine::LineRenderer& line, const CameraItem& camera);

  ShaderProgram program_;
  int locViewProjection_ = -1;
  int locColor_ = -1;
  ColorVertexStream stream_;
  std::vector<Vertex> vertices_;
};

}  // namespace frontend
