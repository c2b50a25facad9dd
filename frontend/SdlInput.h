#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {
class InputModule;
}

namespace frontend {

/// Turns SDL's keyboard and mouse events into the input module's keys, mouse buttons, pointer
/// (pixels from the bottom-left corner) and scroll. Pointer coordinates are scaled from window
/// units to drawable pixels.
class SdlInput {
 public:
  /// The engine key of an SDL scancode, if the engine has one.
  static std::optional<engine::KeyCode> KeyOf(int scancode);

  /// Feeds one event; true when the event was an input event.
  /// `pixelScale` turns window coordinates into the picture's pixels (x and y apart: the picture
  /// may be drawn at another size than the window's and scaled to it).
  static bool Feed(const SDL_Event& event, engine::InputModule& input, int drawableHeight, glm::vec2 pixelScale);
};

}  // namespace frontend
