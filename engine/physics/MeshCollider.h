#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

/// A collider shaped by a mesh: with `convex`, the convex hull of its vertices; otherwise its
/// triangles (a static triangle mesh with a bounding-volume tree). On a non-kinematic rigid body
/// the hull is used either way, since only convex shapes can be simulated as moving bodies.
/// The mesh's vertices are taken in the object's frame, scaled by the lossy scale. Edits of the
/// mesh are picked up through its version before the next query or step. Without a mesh (or with
/// one of no triangles) the collider has no shape.
class MeshCollider final : public Collider {
 public:
  MeshCollider() = default;

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

  const char* TypeName() const override { return "MeshCollider"; }

 protected:
  ShapeBuild BuildShape(const Vector3& scale, bool onDynamicBody) const override;
  bool WatchesShape() const override { return true; }
  bool ShapeOutdated() const override;

 private:
  std::shared_ptr<Mesh> mesh_;
  bool convex_ = false;
  // What the current shape was built from.
  mutable const Mesh* builtMesh_ = nullptr;
  mutable std::uint64_t builtVersion_ = 0;
};

}  // namespace engine
