/*
 * Turns left mouse input into OnMouseDown, OnMouseDrag and OnMouseUp calls on the object under the
 * pointer. The ray is cast only at the press; the object hit is kept in pressed_, so drags and the
 * release reach it even after the pointer has left it.
 */
#include "engine/content/PointerDispatch.h"

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

PointerDispatch::PointerDispatch(Runtime&) {}

void PointerDispatch::BeforeUpdate() {
  if (Input::GetMouseButtonDown(0)) {
    // Cleared first, so a press that hits nothing leaves no earlier target to drag.
    pressed_.reset();
    if (Camera* camera = Camera::main()) {
      RaycastHit hit;
      if (Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit) && hit.collider) {
        pressed_ = &hit.collider->gameObject();
        Send(*pressed_.get(), Callback::Down);
      }
    }
  }
  // Also runs in the frame of the press, so one call can send Down, Drag and Up in that order.
  if (GameObject* target = pressed_.get()) {
    if (Input::GetMouseButton(0)) Send(*target, Callback::Drag);
    if (Input::GetMouseButtonUp(0)) {
      Send(*target, Callback::Up);
      pressed_.reset();
    }
  }
}

void PointerDispatch::Send(GameObject& target, Callback callback) {
  // Index loop: a callback may add components.
  for (std::size_t i = 0; i < target.components().size(); ++i) {
    Component& c = *target.components()[i];
    // Tested right before each call, so a component disabled by an earlier one's callback is
    // skipped.
    if (!c.isActiveAndEnabled()) continue;
    switch (callback) {
      case Callback::Down: c.OnMouseDown(); break;
      case Callback::Drag: c.OnMouseDrag(); break;
      case Callback::Up: c.OnMouseUp(); break;
    }
  }
}

}  // namespace engine
