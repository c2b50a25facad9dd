#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Placed in a scene that shows its gizmos: while it is active and enabled the runtime's gizmo
/// pass runs every frame (as `--gizmos` makes it run everywhere).
class GizmoDrawing : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool requested_ = false;
};

}  // namespace engine
