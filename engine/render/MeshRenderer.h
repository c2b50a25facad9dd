#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;
class Mesh;
class RenderWorld;

/// Draws the mesh of the MeshFilter on the same object: sub-mesh i with material slot i (a
/// sub-mesh without a slot uses the last slot).
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;

  /// The filter on the same object, or null.
  MeshFilter* meshFilter() const;
  /// The mesh that is drawn: the filter's shared mesh if it exists and is not destroyed.
  Mesh* drawnMesh() const;
  /// The mesh bounds carried to world space; a zero box at the object's position without a mesh.
  Bounds bounds() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderWorld* world_ = nullptr;
};

}  // namespace engine
