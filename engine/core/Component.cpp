/*
 * Passes changes of the enabled flag to the world, and routine calls to the current runtime with
 * this component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Attach sets gameObject_ there is no world to tell, so a call from a constructor just
  // stores the flag.
  if (gameObject_) gameObject_->world_->OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Runtime::Current().routines().Stop(handle); }

void Component::StopAllCoroutines() { Runtime::Current().routines().StopAllOwnedBy(*this); }

}  // namespace engine
