#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Runtime;
class Graphic;
class Selectable;

/// Routes the pointer to the retained UI of one runtime. The frontend (or a scripted input) calls
/// PointerMove / PointerDown / PointerUp with screen pixels (origin bottom-left), or installs a
/// pointer provider that this module polls before each frame's Update. A press goes to the
/// top-most hit element: root canvases by sorting order (higher on top, later enabled on top
/// among equals), inside a canvas later siblings on top. Elements hit are enabled raycast-target
/// graphics on active objects whose canvas groups block raycasts; the press goes to the nearest
/// Selectable on the element or above it, a click to that control when the release is over it
/// too. Presses and releases also reach the immediate-mode GUI.
class UiEventSystem : public RuntimeModule {
 public:
  /// Fills the pointer position and whether the primary button is held; false: no pointer.
  using PointerProvider = std::function<bool(Vector2& position, bool& buttonDown)>;

  explicit UiEventSystem(Runtime& runtime);

  static UiEventSystem& Current();

  void PointerMove(const Vector2& screenPosition);
  void PointerDown(const Vector2& screenPosition);
  void PointerUp(const Vector2& screenPosition);
  void SetPointerProvider(PointerProvider provider) { provider_ = std::move(provider); }

  /// The last pointer position lies over a UI element that blocks the pointer.
  bool IsPointerOverGameObject() const;
  /// Every element under the point, top-most first.
  std::vector<Graphic*> RaycastAll(const Vector2& screenPosition) const;
  /// The top-most element under the point, or null.
  Graphic* Raycast(const Vector2& screenPosition) const;

  const Vector2& pointerPosition() const { return position_; }
  bool pointerHeld() const { return held_; }
  /// The control that holds the current press, or null.
  Selectable* pressedControl() const { return pressed_.get(); }

  void BeforeUpdate() override;
  void SceneUnloaded() override;

 private:
  Selectable* ControlAt(const Vector2& screenPosition, const Camera** camera) const;
  void SetHovered(Selectable* control, const PointerEventData& data);

  PointerProvider provider_;
  Vector2 position_{-1.0f, -1.0f};
  Vector2 pressPosition_{0.0f};
  bool havePointer_ = false;
  bool held_ = false;
  Ref<Selectable> pressed_;
  Ref<Selectable> hovered_;
  const Camera* pressCamera_ = nullptr;
};

}  // namespace engine
