#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"

namespace engine {

class Component;
class GameObject;
class Runtime;

/// Sends the pointer callbacks over colliders: when mouse button 0 goes down, the object whose
/// collider the main camera's ray through the pointer hits first gets OnMouseDown on its enabled
/// components; while the button is held that object gets OnMouseDrag every frame, and OnMouseUp
/// on release. Runs before the frame's Update pass, as common engines do.
class PointerDispatch final : public RuntimeModule {
 public:
  explicit PointerDispatch(Runtime& runtime);

  void BeforeUpdate() override;
  /// The object that took the current press (null when none is held).
  GameObject* pressed() const { return pressed_.get(); }

 private:
  enum class Callback { Down, Drag, Up };
  static void Send(GameObject& target, Callback callback);
  Ref<GameObject> pressed_;
};

}  // namespace engine
