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
  static bool Feed(const SDL_Event& event, engine::InputModule& input, int drawableHeight, float pixelScale);
};

}  // namespace frontend
