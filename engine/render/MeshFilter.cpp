/*
 * Tracks in own_ whether the held mesh may be edited in place or must be cloned first.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine {

MeshFilter::MeshFilter() {
  SetReceivesCallbacks(false);
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  own_ = false;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
  if (mesh_ && !own_) {
    auto copy = mesh_->Clone();
    copy->SetName(mesh_->name() + " Instance");
    mesh_ = std::move(copy);
    own_ = true;
  }
  return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // Null is never owned; a mesh shared later sets the flag itself.
  own_ = mesh_ != nullptr;
}

}  // namespace engine
