#pragma once

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/GizmoWorld.h"

namespace authoring_test {

/// Runs the current runtime's gizmo pass now and keeps what it drew, for reading by kind.
class GizmoRecorder {
 public:
  using Kind = engine::GizmoShape::Kind;

  GizmoRecorder() {
    engine::GizmoWorld& gizmos = engine::Runtime::Current().Module<engine::GizmoWorld>();
    gizmos.RunPass();
    shapes = gizmos.shapes();
  }

  std::vector<engine::GizmoShape> Of(Kind kind) const {
    std::vector<engine::GizmoShape> out;
    for (const engine::GizmoShape& s : shapes) {
      if (s.kind == kind) out.push_back(s);
    }
    return out;
  }

  std::vector<engine::GizmoShape> shapes;
};

/// A sphere's radius as the gizmo pass stores it.
inline float Radius(const engine::GizmoShape& s) { return s.b.x; }

}  // namespace authoring_test
