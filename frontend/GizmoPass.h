#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "frontend/ColorVertexStream.h"
#include "frontend/DrawList.h"
#include "frontend/ShaderProgram.h"

namespace engine {
class GizmoWorld;
}

namespace frontend {

/// Draws the shapes of the runtime's gizmo pass over the scene, depth-tested: lines, rays and
/// wire shapes as one-pixel lines (a wire sphere is three great circles, a wire cube its twelve
/// edges), solid spheres and cubes as shaded triangles. One buffer and two draw calls a camera.
class GizmoPass {
 public:
  GizmoPass();
  ~GizmoPass();
  GizmoPass(const GizmoPass&) = delete;
  GizmoPass& operator=(const GizmoPass&) = delete;

  /// Builds the frame's geometry from the gizmo pass's shapes (nothing when there are none).
  void Prepare(const engine::GizmoWorld* gizmos);
  void Draw(const CameraItem& camera);

 private:
  using Vertex = ColorVertex;
  void Upload();

  ShaderProgram program_;
  int locViewProjection_ = -1, locColor_ = -1;
  ColorVertexStream stream_;
  std::vector<Vertex> lines_;
  std::vector<Vertex> triangles_;
  std::vector<Vertex> upload_;
};

}  // namespace frontend
