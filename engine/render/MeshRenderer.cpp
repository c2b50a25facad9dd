/*
 * Finds the mesh to draw through the object's MeshFilter on each call, so a swapped mesh takes
 * effect without notifying this renderer. It is registered with the render world only while
 * enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderWorld.h"

namespace engine {

MeshFilter* MeshRenderer::meshFilter() const {
  return gameObject().GetComponent<MeshFilter>();
}

// Reads sharedMesh() because mesh() would clone. The filter keeps ownership of the returned
// pointer.
Mesh* MeshRenderer::drawnMesh() const {
  const MeshFilter* filter = meshFilter();
  if (!filter || !filter->sharedMesh() || filter->sharedMesh()->IsDestroyed()) return nullptr;
  return filter->sharedMesh().get();
}

Bounds MeshRenderer::bounds() const {
  const Mesh* mesh = drawnMesh();
  if (!mesh) return Bounds(transform().position(), Vector3(0.0f));
  const Bounds local = mesh->bounds();
  const Matrix4x4 m = transform().localToWorldMatrix();
  Bounds world(Mat4::MultiplyPoint3x4(m, local.center), Vector3(0.0f));
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 choose the x, y and z side: corner 5 is (+,-,+). All eight are needed
    // because rotation can make any corner the outermost.
    const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    world.Encapsulate(Mat4::MultiplyPoint3x4(m, local.center + local.extents * sign));
  }
  return world;
}

void MeshRenderer::OnEnable() {
  world_ = &RenderWorld::Current();
  world_->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

}  // namespace engine
