/*
 * Finds the current runtime's render world and picks its main camera; cameras_ is in enable order,
 * so among several tagged cameras the earliest enabled wins.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace engine {

RenderWorld::RenderWorld(Runtime& /*runtime*/) {}

RenderWorld& RenderWorld::Current() {
  return Runtime::Current().Module<RenderWorld>();
}

Camera* RenderWorld::mainCamera() const {
  for (Camera* c : cameras_) {
    if (c->gameObject().CompareTag(Camera::kMainCameraTag)) return c;
  }
  return cameras_.empty() ? nullptr : cameras_.front();
}

}  // namespace engine
