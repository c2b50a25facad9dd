/*
 * Builds an open cylinder mesh, hangs it on a trigger collider and sweeps the body that carries it
 * to find the nearest accepted hit. Awake sets up the body and an empty collider, so the collider
 * has no shape from here until UpdateMesh has run. The setters only store numbers; a new radius,
 * width or resolution takes effect with the next UpdateMesh.
 */
#include "game/vehicle/CylinderCaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace Tarquel::Kelm {

CylinderCaster::CylinderCaster() {
  SetReceivesCallbacks(false);
}

CylinderCaster::~CylinderCaster() = default;

void CylinderCaster::SetRadius(float value) {
  _radius = std::max(value, 0.01f);
}

void CylinderCaster::SetWidth(float value) {
  _width = std::max(value, 0.01f);
}

void CylinderCaster::SetResolution(int value) {
  _resolution = value < 9 ? 8 : value;
}

void CylinderCaster::Awake() {
  engine::GameObject& go = gameObject();
  engine::Rigidbody* body = go.GetComponent<engine::Rigidbody>();
  if (!body) body = &go.AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  _rigidbody = body;
  engine::MeshCollider& collider = go.AddComponent<engine::MeshCollider>();
  collider.SetConvex(true);
  collider.SetIsTrigger(true);
  _meshCollider = &collider;
}

void CylinderCaster::OnDestroy() {
  engine::MeshCollider* collider = _meshCollider.get();
  if (!collider) return;
  std::shared_ptr<engine::Mesh> mesh = collider->sharedMesh();
  // The collider lets go of the mesh before it is destroyed, while the local pointer keeps the
  // object alive for the call below.
  collider->SetSharedMesh(nullptr);
  if (mesh) engine::Destroy(*mesh);
}

void CylinderCaster::UpdateMesh() {
  engine::MeshCollider* collider = _meshCollider.get();
  if (!collider) return;
  // Fetched before the swap, because afterwards the collider no longer leads to the old mesh. It
  // is destroyed only once the new one is in place.
  std::shared_ptr<engine::Mesh> previous = collider->sharedMesh();
  collider->SetSharedMesh(GenerateMesh());
  if (previous) engine::Destroy(*previous);
}

std::shared_ptr<engine::Mesh> CylinderCaster::GenerateMesh() const {
  int n = _resolution;
  if (n > kMaxMeshResolution) {
    engine::Log::Warning("CylinderCaster: resolution {} capped at {} segments", n, kMaxMeshResolution);
    n = kMaxMeshResolution;
  }
  auto mesh = engine::Mesh::Create("CylinderCast");
  // A negative count would otherwise turn into a huge vector size below.
  if (n < 1) return mesh;
  const int vertexCount = 2 * n;
  const float halfWidth = _width / 2.0f;
  std::vector<engine::Vector3> vertices(static_cast<std::size_t>(vertexCount));
  std::vector<int> triangles;
  triangles.reserve(static_cast<std::size_t>(6 * n));
  for (int i = 0; i < n; ++i) {
    const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    const float y = _radius * std::sin(theta);
    const float z = -_radius * std::cos(theta);
    // Even indices form the rim at negative x and odd ones the rim at positive x, so segment i
    // owns vertices 2i and 2i + 1.
    vertices[static_cast<std::size_t>(2 * i)] = {-halfWidth, y, z};
    vertices[static_cast<std::size_t>(2 * i + 1)] = {halfWidth, y, z};
  }
  for (int i = 0; i < n; ++i) {
    const int a = 2 * i;
    // Two triangles span the strip from segment i to the next, and the modulo closes the ring.
    // With n = 8 the last segment has a = 14 and yields 14, 15, 0 and 15, 1, 0.
    triangles.insert(triangles.end(), {a, a + 1, (a + 2) % vertexCount});
    triangles.insert(triangles.end(), {a + 1, (a + 3) % vertexCount, (a + 2) % vertexCount});
  }
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles);
  return mesh;
}

bool CylinderCaster::Cast(const engine::Vector3& direction, engine::RaycastHit& hitInfo, float distance,
                          engine::LayerMask layerMask,
                          engine::QueryTriggerInteraction queryTriggerInteraction) const {
  constexpr float kNoHit = std::numeric_limits<float>::max();
  hitInfo = engine::RaycastHit{};
  // Serves as the starting maximum for the search and as the mark for no hit tested at the end.
  hitInfo.distance = kNoHit;
  const engine::Rigidbody* body = _rigidbody.get();
  if (!body) return false;
  for (const engine::RaycastHit& hit : body->SweepTestAll(direction, distance, queryTriggerInteraction)) {
    if (!hit.collider || !layerMask.Contains(hit.collider->gameObject().layer())) continue;
    if (hit.distance < hitInfo.distance) hitInfo = hit;
  }
  return hitInfo.distance != kNoHit;
}

}  // namespace Tarquel::Kelm
