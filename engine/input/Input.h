#pragma once

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine {

class InputModule;

/// Static access to the current runtime's input, as game code reads it: the keyboard, the mouse
/// and the named virtual axes and buttons of the on-screen controls. Every reading is this frame's
/// view (see InputModule for how sources are combined).
class Input {
 public:
  Input() = delete;

  /// -1..1 for on-screen axes and the mapped keyboard; "Mouse X" / "Mouse Y" are the pointer's
  /// movement this frame in pixels times the mouse sensitivity (0.1 per pixel by default).
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Pixels from the bottom-left corner of the screen; z is 0.
  static Vector3 mousePosition();
  /// The wheel's movement this frame; y is the vertical wheel.
  static Vector2 mouseScrollDelta();
  static bool anyKey();
  static bool anyKeyDown();

  /// The current runtime's input module.
  static InputModule& Module();
};

}  // namespace engine
