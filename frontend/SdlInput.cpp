/*
 * Translates SDL events into calls on the input module: Feed dispatches on the event type and asks
 * KeyOf for the engine key. It keeps no state, so events must be fed in the order SDL delivers
 * them. The result says whether the event was of an input kind, even if it mapped to nothing.
 */
#include "frontend/SdlInput.h"

#include <SDL.h>

#include "engine/input/InputModule.h"

namespace frontend {

// Scancodes name physical key positions, so the result does not depend on the keyboard layout.
// Contiguous runs are mapped by offset, the rest one by one.
std::optional<engine::KeyCode> SdlInput::KeyOf(int scancode) {
  using engine::KeyCode;
  // Relies on both enums listing the letters consecutively: D lies 3 after A in each.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL puts 0 after 9, not before 1, so 0 is handled in the switch.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Return;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    default:
      return std::nullopt;
  }
}

bool SdlInput::Feed(const SDL_Event& event, engine::InputModule& input, int drawableHeight,
                    glm::vec2 pixelScale) {
  // SDL counts y down from the top, so it is scaled and then flipped. With height 1080 and scale
  // 2, window point (100, 50) becomes (200, 980).
  const auto pointer = [&](int x, int y) {
    const float px = static_cast<float>(x) * pixelScale.x;
    const float py = static_cast<float>(drawableHeight) - static_cast<float>(y) * pixelScale.y;
    input.SetPointer(glm::vec2(px, py));
  };
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat of a held key is consumed here, so one physical press reaches SetKey once.
      if (event.key.repeat) return true;
      if (const auto key = KeyOf(event.key.keysym.scancode)) input.SetKey(*key, event.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEMOTION:
      pointer(event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The pointer is updated first, so the button change is seen at the place of the click even
      // without a preceding motion event.
      pointer(event.button.x, event.button.y);
      // SDL orders the buttons left, middle, right; the engine's numbers are 0 left, 1 right, 2
      // middle. Extra buttons give -1: they move the pointer but press nothing.
      const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                         : event.button.button == SDL_BUTTON_RIGHT  ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
      if (button >= 0) input.SetMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_MOUSEWHEEL:
      input.AddScroll(glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)));
      return true;
    default:
      return false;
  }
}

}  // namespace frontend
