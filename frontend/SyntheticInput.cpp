/*
 * Turns simulated mouse and key actions into SDL events and pushes them on SDL's queue, where the
 * normal event loop picks them up. Events start zeroed, so fields not set here, such as relative
 * motion, read as 0.
 */
#include "frontend/SyntheticInput.h"

#include <SDL.h>

namespace frontend {
namespace {

// Prefers the window under the mouse, then the one with keyboard focus; with neither, the id is 0.
Uint32 WindowId() {
  SDL_Window* w = SDL_GetMouseFocus();
  if (!w) w = SDL_GetKeyboardFocus();
  return w ? SDL_GetWindowID(w) : 0;
}

SDL_Scancode ScancodeOf(engine::KeyCode key) {
  const int k = static_cast<int>(key);
  // Relies on both enums listing the letters in a row: C is A + 2 in each.
  if (k >= static_cast<int>(engine::KeyCode::A) && k <= static_cast<int>(engine::KeyCode::Z)) {
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (k - static_cast<int>(engine::KeyCode::A)));
  }
  switch (key) {
    case engine::KeyCode::Space:
      return SDL_SCANCODE_SPACE;
    case engine::KeyCode::UpArrow:
      return SDL_SCANCODE_UP;
    case engine::KeyCode::DownArrow:
      return SDL_SCANCODE_DOWN;
    case engine::KeyCode::LeftArrow:
      return SDL_SCANCODE_LEFT;
    case engine::KeyCode::RightArrow:
      return SDL_SCANCODE_RIGHT;
    case engine::KeyCode::Escape:
      return SDL_SCANCODE_ESCAPE;
    case engine::KeyCode::Return:
      return SDL_SCANCODE_RETURN;
    default:
      return SDL_SCANCODE_UNKNOWN;
  }
}

}  // namespace

void SyntheticInput::MouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = WindowId();
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void SyntheticInput::MouseButton(int x, int y, int button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = WindowId();
  // SDL numbers the middle button 2 and the right one 3, so the index cannot be passed straight
  // through.
  e.button.button = button == 0 ? SDL_BUTTON_LEFT : button == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void SyntheticInput::Key(engine::KeyCode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = WindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // The keycode in keysym.sym stays 0, so a reader must go by the scancode. An unmapped key is
  // still pushed, as SDL_SCANCODE_UNKNOWN.
  e.key.keysym.scancode = ScancodeOf(key);
  SDL_PushEvent(&e);
}

}  // namespace frontend
