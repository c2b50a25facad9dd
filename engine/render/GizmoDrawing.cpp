/*
 * Holds one gizmo request while enabled; the flag keeps adds and removes paired.
 */
#include "engine/render/GizmoDrawing.h"

#include "engine/core/Runtime.h"
#include "engine/render/GizmoWorld.h"

namespace engine {

void GizmoDrawing::OnEnable() {
  if (requested_) return;
  Runtime::Current().Module<GizmoWorld>().AddRequest();
  requested_ = true;
}

void GizmoDrawing::OnDisable() {
  if (!requested_) return;
  // With no runtime or module to tell, just the flag is reset.
  if (Runtime* rt = Runtime::TryCurrent()) {
    if (GizmoWorld* g = rt->FindModule<GizmoWorld>()) g->RemoveRequest();
  }
  requested_ = false;
}

}  // namespace engine
