/*
 * Forwards static input queries to the input module of whichever runtime is current at the call.
 * No module reference is kept here, so readings follow a change of runtime. Values come from the
 * module's last BeginFrame, so input fed later stays unseen until the next one.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"

namespace engine {

InputModule& Input::Module() {
  return Runtime::Current().Module<InputModule>();
}

float Input::GetAxis(std::string_view name) {
  return Module().GetAxis(name);
}
float Input::GetAxisRaw(std::string_view name) {
  return Module().GetAxisRaw(name);
}
bool Input::GetButton(std::string_view name) {
  return Module().GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
  return Module().GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
  return Module().GetButtonUp(name);
}
bool Input::GetKey(KeyCode key) {
  return Module().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  return Module().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return Module().GetKeyUp(key);
}
bool Input::GetMouseButton(int button) {
  return Module().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  return Module().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  return Module().GetMouseButtonUp(button);
}
Vector3 Input::mousePosition() {
  // Until a source gives a position this reads (0, 0, 0); InputModule::hasPointer distinguishes
  // that from a pointer really in the corner.
  const Vector2 p = Module().pointerPosition();
  return Vector3{p.x, p.y, 0.0f};
}
Vector2 Input::mouseScrollDelta() {
  return Module().scrollDelta();
}
bool Input::anyKey() {
  return Module().anyKey();
}
bool Input::anyKeyDown() {
  return Module().anyKeyDown();
}

}  // namespace engine
