#pragma once

#include <cstdint>

namespace engine {

/// Edge tracking of one digital control (a key, a mouse button, an on-screen button).
/// `Feed` records the level as the source reports it, at any time between frames; `Latch` runs at
/// frame start and turns what was fed since the previous frame into the frame's view: held, pressed
/// and released. Transitions are counted rather than sampled, so a press and a release that both
/// fall between two frame starts still report pressed and released in the next frame (held false).
struct ButtonState {
  bool live = false;        // level as last fed
  std::uint32_t downs = 0;  // up-to-down transitions fed since the last frame start
  std::uint32_t ups = 0;    // down-to-up transitions fed since the last frame start
  bool held = false;        // level at this frame's start
  bool wasHeld = false;     // level at the previous frame's start
  bool pressed = false;     // went down at least once since the previous frame start
  bool released = false;    // went up at least once since the previous frame start

  /// Repeating the current level (key repeat) is not a transition.
  void Feed(bool down) {
    if (down == live) return;
    live = down;
    if (down) {
      ++downs;
    } else {
      ++ups;
    }
  }

  void Latch() {
    wasHeld = held;
    held = live;
    pressed = downs > 0;
    released = ups > 0;
    downs = 0;
    ups = 0;
  }
};

}  // namespace engine
