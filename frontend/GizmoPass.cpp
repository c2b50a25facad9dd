/*
 * Turns the frame's gizmo shapes into world-space coloured vertices on the CPU and draws them
 * blended over the scene. Prepare rebuilds and uploads everything, after which Draw can run for
 * several cameras without touching the buffer. Both kinds of primitive share one stream, triangles
 * first and lines after them, and Draw derives its offsets from that order.
 */
#include "frontend/GizmoPass.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

#include "engine/render/GizmoWorld.h"
#include "frontend/GpuMesh.h"
#include "frontend/Shaders.h"

namespace frontend {
namespace {

constexpr int kCircleSegments = 32;
constexpr int kSphereRings = 8;
constexpr int kSphereSegments = 16;
constexpr float kTwoPi = 6.28318531f;

glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) {
  return glm::vec3(m * glm::vec4(p, 1.0f));
}

/// Solid shapes get a fixed light from above and behind the viewer, baked into the vertex colour.
glm::vec4 Shade(const glm::vec4& c, const glm::vec3& normal) {
  const glm::vec3 n = glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
  // The factor runs from 0.55 for faces turned away from the light to 1.0 for those facing it, so
  // no side goes black. Alpha is left alone.
  const float k = 0.55f + 0.45f * std::max(glm::dot(n, glm::normalize(glm::vec3(0.3f, 0.8f, -0.5f))), 0.0f);
  return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

GizmoPass::GizmoPass() : program_("gizmos", shaders::kColorVertex, shaders::kColorFragment) {
  locViewProjection_ = program_.Location("uViewProjection");
  locColor_ = program_.Location("uColor");
}

GizmoPass::~GizmoPass() = default;

void GizmoPass::Prepare(const engine::GizmoWorld* gizmos) {
  lines_.clear();
  triangles_.clear();
  if (!gizmos) return;
  using Kind = engine::GizmoShape::Kind;
  for (const engine::GizmoShape& s : gizmos->shapes()) {
    const glm::vec4 c(s.color.r, s.color.g, s.color.b, s.color.a);
    const auto line = [&](const glm::vec3& a, const glm::vec3& b) {
      lines_.push_back({Apply(s.matrix, a), c});
      lines_.push_back({Apply(s.matrix, b), c});
    };
    switch (s.kind) {
      case Kind::Line:
      case Kind::Ray:
        // A ray is drawn exactly like a line, so b must already hold its end point, not a
        // direction.
        line(s.a, s.b);
        break;
      case Kind::WireSphere: {
        const float r = s.b.x;
        // Three circles, one in the plane across each axis, make 96 segments. The last one ends at
        // a full turn, which closes the circle.
        for (int axis = 0; axis < 3; ++axis) {
          for (int i = 0; i < kCircleSegments; ++i) {
            const float t0 = kTwoPi * static_cast<float>(i) / kCircleSegments;
            const float t1 = kTwoPi * static_cast<float>(i + 1) / kCircleSegments;
            const auto at = [&](float t) {
              const float u = r * std::cos(t), v = r * std::sin(t);
              return s.a + (axis == 0 ? glm::vec3(0, u, v) : axis == 1 ? glm::vec3(u, 0, v) : glm::vec3(u, v, 0));
            };
            line(at(t0), at(t1));
          }
        }
        break;
      }
      case Kind::WireCube: {
        const glm::vec3 h = s.b * 0.5f;
        for (int e = 0; e < 12; ++e) {
          // Each edge runs along one axis; the two other axes pick one of four corners.
          const int axis = e / 4, corner = e % 4;
          glm::vec3 a(0.0f), b(0.0f);
          const int u = (axis + 1) % 3, v = (axis + 2) % 3;
          a[axis] = -h[axis];
          b[axis] = h[axis];
          a[u] = b[u] = (corner & 1) ? h[u] : -h[u];
          a[v] = b[v] = (corner & 2) ? h[v] : -h[v];
          line(s.a + a, s.a + b);
        }
        break;
      }
      case Kind::Sphere: {
        const float r = s.b.x;
        // The inverse transpose keeps normals perpendicular to the surface when the shape's matrix
        // scales its axes unevenly.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(s.matrix)));
        // Points lie on a unit sphere, from the +y pole at ring 0 to the -y pole at ring 8, so
        // each one also serves as its own normal.
        const auto point = [&](int ring, int seg) {
          const float theta = 3.14159265f * static_cast<float>(ring) / kSphereRings;
          const float phi = kTwoPi * static_cast<float>(seg) / kSphereSegments;
          return glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        };
        for (int ring = 0; ring < kSphereRings; ++ring) {
          for (int seg = 0; seg < kSphereSegments; ++seg) {
            const glm::vec3 q[4] = {point(ring, seg), point(ring + 1, seg), point(ring + 1, seg + 1),
                                    point(ring, seg + 1)};
            for (int k : {0, 1, 2, 0, 2, 3}) {
              triangles_.push_back({Apply(s.matrix, s.a + q[k] * r), Shade(c, normalMatrix * q[k])});
            }
          }
        }
        break;
      }
      case Kind::Cube: {
        const glm::vec3 h = s.b * 0.5f;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(s.matrix)));
        for (int axis = 0; axis < 3; ++axis) {
          for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 q[4];
            // The corners go round as (-,-), (+,-), (+,+), (-,+) in u and v for both signs, so
            // opposite faces wind in opposite directions. That works because Draw turns face
            // culling off.
            for (int k = 0; k < 4; ++k) {
              q[k][axis] = sign * h[axis];
              q[k][u] = ((k == 1 || k == 2) ? 1.0f : -1.0f) * h[u];
              q[k][v] = (k >= 2 ? 1.0f : -1.0f) * h[v];
            }
            const glm::vec4 shaded = Shade(c, normalMatrix * n);
            for (int k : {0, 1, 2, 0, 2, 3}) triangles_.push_back({Apply(s.matrix, s.a + q[k]), shaded});
          }
        }
        break;
      }
    }
  }
  Upload();
}

void GizmoPass::Upload() {
  upload_.clear();
  upload_.insert(upload_.end(), triangles_.begin(), triangles_.end());
  upload_.insert(upload_.end(), lines_.begin(), lines_.end());
  // The stream keeps its old vertices in this case; Draw tests upload_ too, so they are not shown
  // again.
  if (upload_.empty()) return;
  stream_.Upload(upload_);
  glBindVertexArray(0);
}

void GizmoPass::Draw(const CameraItem& camera) {
  if (upload_.empty() || !program_.valid()) return;
  program_.Use();
  program_.Set(locViewProjection_, camera.projection * camera.view);
  program_.Set(locColor_, glm::vec4(1.0f));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that blending does not thin out an opaque target: 0.5 over 1.0
  // gives 0.5 + 0.5 = 1.0, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  stream_.Bind();
  if (!triangles_.empty()) glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles_.size()));
  if (!lines_.empty()) {
    // Lines are tested against depth but do not write it. The mask must be switched back on, as it
    // would also block later depth clears.
    glDepthMask(GL_FALSE);
    // Lines start where the triangles end: one cube and one line put 36 triangle vertices first,
    // so this draws 2 vertices from index 36.
    glDrawArrays(GL_LINES, static_cast<GLint>(triangles_.size()), static_cast<GLsizei>(lines_.size()));
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace frontend
