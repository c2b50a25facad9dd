/*
 * Collects the shapes drawn during a frame's gizmo pass and counts them by kind. AfterLateUpdate
 * starts RunPass while the pass is on; the dispatch leads components to Add, which fills the shape
 * list and the frame's counts together, and these counts then join the run's totals.
 */
#include "engine/render/GizmoWorld.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

nlohmann::json ToJson(const GizmoCounts& c) {
  return {{"lines", c.lines},         {"rays", c.rays},           {"wireSpheres", c.wireSpheres},
          {"spheres", c.spheres},     {"wireCubes", c.wireCubes}, {"cubes", c.cubes},
          {"total", c.total()}};
}

}  // namespace

void GizmoCounts::Add(GizmoShape::Kind kind) {
  switch (kind) {
    case GizmoShape::Kind::Line: ++lines; break;
    case GizmoShape::Kind::Ray: ++rays; break;
    case GizmoShape::Kind::WireSphere: ++wireSpheres; break;
    case GizmoShape::Kind::Sphere: ++spheres; break;
    case GizmoShape::Kind::WireCube: ++wireCubes; break;
    case GizmoShape::Kind::Cube: ++cubes; break;
  }
}

GizmoCounts& GizmoCounts::operator+=(const GizmoCounts& o) {
  lines += o.lines;
  rays += o.rays;
  wireSpheres += o.wireSpheres;
  spheres += o.spheres;
  wireCubes += o.wireCubes;
  cubes += o.cubes;
  return *this;
}

GizmoWorld::GizmoWorld(Runtime& runtime) : runtime_(runtime) {
  // The callback captures this and reads the figures when it is called, not at registration.
  runtime.AddReportContributor("gizmos", [this](nlohmann::json& section) {
    section["enabled"] = enabled();
    section["frames"] = frames_;
    section["lastFrame"] = ToJson(lastFrame_);
    section["drawn"] = ToJson(totals_);
  });
}

void GizmoWorld::Add(GizmoShape::Kind kind, const Vector3& a, const Vector3& b) {
  if (!inPass_) return;
  // Each shape takes the matrix and colour current at this moment, so later changes leave it
  // alone.
  shapes_.push_back({kind, matrix, a, b, color});
  lastFrame_.Add(kind);
}

void GizmoWorld::RunPass() {
  shapes_.clear();
  lastFrame_ = {};
  inPass_ = true;
  runtime_.world().DispatchOnDrawGizmos([this] {
    // Puts colour and matrix back to defaults whenever the dispatch invokes this.
    color = Color::white;
    matrix = Matrix4x4(1.0f);
  });
  inPass_ = false;
  totals_ += lastFrame_;
  ++frames_;
}

void GizmoWorld::AfterLateUpdate() {
  if (enabled()) {
    // Once switched off, the last shapes are dropped a single time.
    RunPass();
  } else if (!shapes_.empty()) {
    shapes_.clear();
    lastFrame_ = {};
  }
}

}  // namespace engine
