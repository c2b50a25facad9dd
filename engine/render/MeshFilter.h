#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

/// Holds the mesh that the object's mesh renderer draws. `sharedMesh()` is the mesh as handed in
/// (possibly shared with other filters and the content cache); `mesh()` swaps a shared mesh for
/// this filter's own copy on first use, so in-place edits through it touch this object only.
class MeshFilter : public Component {
 public:
  MeshFilter();

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  /// Shows `mesh` as it is (no copy is made; edits to it show everywhere it is used).
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  /// This filter's own mesh: a copy of the shared one made on first use (null without a mesh).
  const std::shared_ptr<Mesh>& mesh();
  /// Shows `mesh` and counts it as this filter's own (mesh() then returns it without copying).
  void SetMesh(std::shared_ptr<Mesh> mesh);

 private:
  std::shared_ptr<Mesh> mesh_;
  bool own_ = false;
};

}  // namespace engine
