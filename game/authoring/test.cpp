/*
 * Passes the mesh from the object's mesh filter through the barycentric conversion and sets it
 * again, stopping early when filter or mesh is missing.
 */
#include "game/authoring/test.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/softbody/BarycentricUtility.h"

void test::tests() {
  auto* filter = gameObject().GetComponent<engine::MeshFilter>();
  if (!filter) return;
  std::shared_ptr<engine::Mesh> mesh = filter->mesh();
  if (!mesh) return;
  BarycentricUtility::WithBarycentrics(*mesh);
  filter->SetMesh(mesh);
}
