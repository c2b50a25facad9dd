/*
 * Forwards static debug-draw calls to the current runtime's GizmoWorld, which holds the colour,
 * the matrix and the shapes. Each call looks the world up again through Pass(), so no pointer
 * outlives a pass. Outside a pass, setters and draws do nothing, while getters answer white and
 * identity.
 */
#include "engine/render/Gizmos.h"

#include "engine/core/Runtime.h"
#include "engine/render/GizmoWorld.h"

namespace engine {
namespace {

/// The gizmo pass of the current runtime while it runs, else null.
GizmoWorld* Pass() {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt) return nullptr;
  GizmoWorld* g = rt->FindModule<GizmoWorld>();
  return g && g->inPass() ? g : nullptr;
}

}  // namespace

Color Gizmos::color() {
  const GizmoWorld* g = Pass();
  return g ? g->color : Color::white;
}

void Gizmos::SetColor(const Color& color) {
  if (GizmoWorld* g = Pass()) g->color = color;
}

Matrix4x4 Gizmos::matrix() {
  const GizmoWorld* g = Pass();
  return g ? g->matrix : Matrix4x4(1.0f);
}

void Gizmos::SetMatrix(const Matrix4x4& matrix) {
  if (GizmoWorld* g = Pass()) g->matrix = matrix;
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  if (GizmoWorld* g = Pass()) g->Add(GizmoShape::Kind::Line, from, to);
}

void Gizmos::DrawRay(const Vector3& from, const Vector3& direction) {
  // The stored second point is the end, not the direction: from (1,0,0) along (0,2,0) gives
  // (1,2,0).
  if (GizmoWorld* g = Pass()) g->Add(GizmoShape::Kind::Ray, from, from + direction);
}

void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
  // Add takes two vectors for every kind, so a sphere's radius travels in x of the second one.
  if (GizmoWorld* g = Pass()) g->Add(GizmoShape::Kind::WireSphere, center, Vector3(radius, 0.0f, 0.0f));
}

void Gizmos::DrawSphere(const Vector3& center, float radius) {
  if (GizmoWorld* g = Pass()) g->Add(GizmoShape::Kind::Sphere, center, Vector3(radius, 0.0f, 0.0f));
}

void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size) {
  if (GizmoWorld* g = Pass()) g->Add(GizmoShape::Kind::WireCube, center, size);
}

void Gizmos::DrawCube(const Vector3& center, const Vector3& size) {
  if (GizmoWorld* g = Pass()) g->Add(GizmoShape::Kind::Cube, center, size);
}

}  // namespace engine
