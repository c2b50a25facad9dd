#pragma once

#include "engine/input/KeyCode.h"

namespace frontend {

/// Window events made up in code and queued as the window system would send them, so tests (and
/// demonstrations) drive the frontend's whole event path: the next `Frontend::PollEvents` reads
/// them. Coordinates are window pixels from the top-left corner; buttons 0 left, 1 right,
/// 2 middle.
class SyntheticInput {
 public:
  static void MouseMove(int x, int y);
  static void MouseButton(int x, int y, int button, bool down);
  static void Key(engine::KeyCode key, bool down);
};

}  // namespace frontend
