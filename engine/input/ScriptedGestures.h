#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class InputModule;
class PointerTargets;
struct ScriptedInputEvent;

/// One press of a scripted click or drag, as the run report lists it.
struct ScriptedPressRecord {
  std::string path;  // the element aimed at
  double time = 0;   // unscaled start of the frame that pressed
  bool hit = false;  // the press reached the element (nothing covered it)
  bool drag = false;
};

/// Plays the click and drag events of a scripted input with the primary mouse button and the
/// pointer, one gesture at a time in the order they fall due (a gesture due while another one
/// is held starts in the frame after that one's release).
///
/// A click presses at its point in the first frame at or after its time and releases in the
/// first frame that starts `hold` seconds after the press (at least one frame later). A drag
/// presses at its `from` point, moves the pointer along the straight line to its `to` point over
/// `seconds`, and releases at `to` in the first frame that starts `seconds` after the press (at
/// least one frame later). Points are fractions of the element's screen rectangle when the press
/// happens. A gesture whose path names no UI element when it falls due fails the script: one
/// error line, and `failed()` turns true (the runner ends the run with status 2).
class ScriptedGestures {
 public:
  void Queue(const ScriptedInputEvent& event);
  /// At a frame start: releases or moves the held gesture, or presses the next queued one.
  void Advance(double frameStart, InputModule& input, const PointerTargets* targets, std::string_view source);

  bool failed() const { return failed_; }
  bool idle() const { return !active_ && queue_.empty(); }
  const std::vector<ScriptedPressRecord>& presses() const { return presses_; }

 private:
  struct Gesture {
    std::size_t index = 0;  // event index in the file, for error lines
    double time = 0;
    std::string path;
    bool drag = false;
    Vector2 from{0.5f};
    Vector2 to{0.5f};
    double duration = 0;  // hold or drag seconds
  };
  struct Held {
    Gesture gesture;
    double pressedAt = 0;
    Vector2 start{0.0f};
    Vector2 end{0.0f};
  };

  void Press(double frameStart, InputModule& input, const PointerTargets* targets, std::string_view source);

  std::deque<Gesture> queue_;
  std::optional<Held> active_;
  std::vector<ScriptedPressRecord> presses_;
  bool failed_ = false;
};

}  // namespace engine
