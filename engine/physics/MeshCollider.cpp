/*
 * Turns a mesh into a Bullet shape, either a convex hull or a static triangle mesh, and tells when
 * that shape no longer matches its source. Each build records the mesh and version it used, and
 * the staleness check compares them with the present ones. Setters only store the new value and
 * request a rebuild.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
// The hull is shrunk by this much and given it back as Bullet's collision margin, so that the
// shape keeps the mesh's size while the narrow phase keeps its safety margin.
constexpr btScalar kHullMargin = 0.02f;
// Used when the hull could not be shrunk, so this margin adds to the mesh's size instead of
// replacing what was cut away.
constexpr btScalar kFlatHullMargin = 0.001f;

/// Vertex and index copies a triangle-mesh shape reads from.
struct TriangleData {
  // Bullet's vertex array points into these vectors and copies nothing, so they must not be
  // resized while the shape lives.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

// The 0.25 caps the shrink at a quarter of the hull's inner radius. A 1 m cube allows 0.125 and
// gets the full 0.02; a slab 0.04 m thick has an inner radius of 0.02 and shrinks by 0.005, which
// then becomes its margin.
std::unique_ptr<btCollisionShape> BuildHull(const std::vector<btScalar>& points, int count) {
  btConvexHullComputer hull;
  btScalar shrink =
      hull.compute(points.data(), 3 * static_cast<int>(sizeof(btScalar)), count, kHullMargin, 0.25f);
  btScalar margin = shrink;
  // Fewer than four vertices cannot enclose a volume. The negated test also catches a NaN.
  if (!(shrink > 0) || hull.vertices.size() < 4) {
    // Too thin to shrink (a flat mesh): its plain hull with a hairline margin.
    hull.compute(points.data(), 3 * static_cast<int>(sizeof(btScalar)), count, 0, 0);
    margin = kFlatHullMargin;
  }
  if (hull.vertices.size() == 0) return nullptr;
  // The stride is a whole btVector3 because the hull's vertices are padded, unlike the tightly
  // packed input. The shape copies the points, so the local hull may go.
  auto shape =
      std::make_unique<btConvexHullShape>(&hull.vertices[0].x(), hull.vertices.size(), sizeof(btVector3));
  shape->setMargin(margin);
  return shape;
}
}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  ShapeChanged();
}

// A destroyed mesh counts as no mesh. It makes this true until a rebuild records null; after that
// the two match again. builtMesh_ is only compared, never dereferenced, so it may dangle.
bool MeshCollider::ShapeOutdated() const {
  const Mesh* current = (mesh_ && !mesh_->IsDestroyed()) ? mesh_.get() : nullptr;
  return current != builtMesh_ || (current && current->version() != builtVersion_);
}

Collider::ShapeBuild MeshCollider::BuildShape(const Vector3& scale, bool onDynamicBody) const {
  ShapeBuild build;
  const Mesh* mesh = (mesh_ && !mesh_->IsDestroyed()) ? mesh_.get() : nullptr;
  // Recorded before the early return, so a mesh without triangles does not look outdated again at
  // the next check.
  builtMesh_ = mesh;
  builtVersion_ = mesh ? mesh->version() : 0;
  if (!mesh || mesh->triangles().empty()) return build;

  const std::vector<Vector3>& source = mesh->vertices();
  std::vector<btScalar> points;
  points.reserve(source.size() * 3);
  for (const Vector3& v : source) {
    const Vector3 p = v * scale;
    points.insert(points.end(), {p.x, p.y, p.z});
  }
  const int vertexCount = static_cast<int>(source.size());

  if (convex_ || onDynamicBody) {
    build.shape = BuildHull(points, vertexCount);
    if (!build.shape) Log::Warning("Mesh collider of \"{}\" has no convex hull", gameObject().name());
    return build;
  }
  auto data = std::make_shared<TriangleData>();
  // The pointers below are taken only after the vectors reach their final place on the heap.
  // Copied indices keep later mesh edits away from a tree built for the old triangles.
  data->vertices = std::move(points);
  data->indices = mesh->triangles();
  const int triangleCount = static_cast<int>(data->indices.size() / 3);
  data->array = std::make_unique<btTriangleIndexVertexArray>(
      triangleCount, data->indices.data(), 3 * static_cast<int>(sizeof(int)), vertexCount,
      data->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
  build.shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true, true);
  // The caller must keep this alive as long as the shape, which reads its triangles from it.
  build.data = std::move(data);
  return build;
}

}  // namespace engine
