/*
 * Turns line renderers into camera-facing quads and draws them blended over the scene. For each
 * camera, Draw rebuilds the vertex list through AddLine, since the ribbons turn towards the eye,
 * then uploads it and issues a single draw call. Blending and depth writes are set back
 * afterwards.
 */
#include "frontend/LinePass.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "frontend/GpuMesh.h"
#include "frontend/Shaders.h"

namespace frontend {
namespace {

glm::vec4 Mix(const engine::Color& a, const engine::Color& b, float t) {
  return glm::mix(glm::vec4(a.r, a.g, a.b, a.a), glm::vec4(b.r, b.g, b.b, b.a), t);
}

}  // namespace

LinePass::LinePass() : program_("line", shaders::kColorVertex, shaders::kColorFragment) {
  locViewProjection_ = program_.Location("uViewProjection");
  locColor_ = program_.Location("uColor");
}

LinePass::~LinePass() = default;

void LinePass::AddLine(const engine::LineRenderer& line, const CameraItem& camera) {
  const int n = line.positionCount();
  // A loop has one more segment, from the last point back to the first: 4 points give 4 segments,
  // the last joining points 3 and 0. An open line with fewer than 2 points yields none.
  const int segments = line.loop() ? n : n - 1;
  const engine::Material* m = line.sharedMaterial().get();
  const engine::Color tint = m && !m->IsDestroyed() ? m->color() : engine::Color::white;
  const float last = static_cast<float>(segments);
  for (int s = 0; s < segments; ++s) {
    const glm::vec3 a = line.WorldPosition(s);
    const glm::vec3 b = line.WorldPosition((s + 1) % n);
    // Width and colour advance evenly per segment, not by length: in a 4-segment line, segment 1
    // runs from 0.25 to 0.5.
    const float ta = static_cast<float>(s) / last;
    const float tb = static_cast<float>(s + 1) / last;
    const glm::vec3 along = b - a;
    const glm::vec3 toEye = camera.position - (a + b) * 0.5f;
    // Perpendicular to both the segment and the view direction, so the ribbon shows its full width
    // to the eye.
    glm::vec3 side = glm::cross(along, toEye);
    const float len = glm::length(side);
    // The cross product vanishes when the segment has no length or points straight at the eye;
    // dividing by it would give invalid vertices.
    if (len < 1e-9f) continue;
    side /= len;
    // Half the width goes to each side: a width of 0.2 gives 0.1.
    const float wa = glm::mix(line.startWidth(), line.endWidth(), ta) * 0.5f;
    const float wb = glm::mix(line.startWidth(), line.endWidth(), tb) * 0.5f;
    const glm::vec4 t(tint.r, tint.g, tint.b, tint.a);
    const glm::vec4 ca = Mix(line.startColor(), line.endColor(), ta) * t;
    const glm::vec4 cb = Mix(line.startColor(), line.endColor(), tb) * t;
    const Vertex quad[6] = {{a - side * wa, ca}, {a + side * wa, ca}, {b + side * wb, cb},
                            {a - side * wa, ca}, {b + side * wb, cb}, {b - side * wb, cb}};
    vertices_.insert(vertices_.end(), std::begin(quad), std::end(quad));
  }
}

void LinePass::Draw(const DrawList& list, const CameraItem& camera) {
  vertices_.clear();
  for (const engine::LineRenderer* line : list.lines) {
    if (camera.cullingMask.Contains(line->gameObject().layer())) AddLine(*line, camera);
  }
  if (vertices_.empty() || !program_.valid()) return;
  stream_.Upload(vertices_);
  program_.Use();
  program_.Set(locViewProjection_, camera.projection * camera.view);
  program_.Set(locColor_, glm::vec4(1.0f));
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so the target keeps its coverage: 0.5 over an opaque pixel gives 0.5
  // + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Lines are hidden by nearer geometry but write no depth, so they do not cut holes in one
  // another. The mask must be restored, because it also blocks depth clears.
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace frontend
