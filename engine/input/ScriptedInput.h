#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedGestures.h"
#include "engine/math/Types.h"

namespace engine {

class InputModule;
class PointerTargets;

/// One timed change of a scripted input file.
struct ScriptedInputEvent {
  enum class Kind { Axis, Button, Key, Pointer, Mouse, Scroll, Click, Drag };
  double time = 0;  // unscaled seconds from the start of the run
  Kind kind = Kind::Axis;
  std::size_t index = 0;  // position in the file's "events" array
  std::string name;       // axis or button name; the element's path of a click or drag
  KeyCode key = KeyCode::None;
  int mouseButton = 0;
  float value = 0;       // axis value, -1..1
  bool down = false;     // button, key, mouse
  Vector2 vector{0.0f};  // pointer position (pixels), scroll delta, click point or drag start
  Vector2 to{0.0f};      // drag end (fractions of the element's rectangle)
  double duration = 0;   // click hold or drag seconds
};

/// A scripted input source for headless runs and tests: a JSON document `{"events": [...]}` of
/// timed changes, each holding until changed:
///   {"t": 0, "axis": "Vertical", "value": 1}       {"t": 2, "button": "Handbrake", "down": true}
///   {"t": 2, "key": "Space", "down": true}         {"t": 3, "pointer": [640, 360]}
///   {"t": 3, "mouse": 0, "down": true}             {"t": 4, "scroll": [0, 1]}  (one frame's wheel)
///   {"t": 1, "click": "Canvas/Garage/Cells[2]/Toggle", "at": [0.5, 0.5], "hold": 0.1}
///   {"t": 2, "drag": "Canvas/Slow/Slider", "from": [0, 0.5], "to": [1, 0.5], "seconds": 0.5}
/// Times are unscaled seconds from the start. A change at time t is seen first in the first frame
/// that starts at or after t (within a microsecond), with its press or release in that frame;
/// events of equal time apply in file order. Clicks and drags aim at UI elements by object path
/// ("[n]" picks the n-th sibling of that name, from 0) through the input module's pointer
/// targets; `at` (default the centre), `from` and `to` are fractions of the element's rectangle,
/// `hold` (default 0: one frame) and `seconds` (default 0) are seconds >= 0; ScriptedGestures
/// says how they play.
///
/// Reading is strict: a document with any event that cannot be read (an unknown kind or field, a
/// missing or malformed value, a negative or non-finite time, hold or duration) is refused as a
/// whole, with one error line naming the file, the event's index and the field.
class ScriptedInput {
 public:
  using Event = ScriptedInputEvent;
  /// Frame starts this close before an event's time still see it (float frame deltas add up
  /// slightly off the decimal times a script is written in).
  static constexpr double kTimeTolerance = 1e-6;

  ScriptedInput() = default;
  explicit ScriptedInput(std::vector<Event> events, std::string source = "scripted input");

  /// Nothing (and one error line naming `source`) when the text is not a JSON object with an
  /// "events" array or holds an event that cannot be read. The caller reads the file (the game's
  /// runner reads it with a size cap).
  static std::optional<ScriptedInput> Parse(std::string_view text, std::string_view source);
  static std::optional<ScriptedInput> FromJson(const nlohmann::json& document, std::string_view source);

  /// Feeds `input` every not yet applied event whose time is at or before `frameStart` and plays
  /// the clicks and drags on `targets` (null: none can be aimed, so a click fails).
  void ApplyDue(double frameStart, InputModule& input, const PointerTargets* targets);

  const std::vector<Event>& events() const { return events_; }
  std::size_t applied() const { return next_; }
  bool finished() const { return next_ >= events_.size() && gestures_.idle(); }
  /// A click or drag named nothing when it fell due; nothing is applied after that.
  bool failed() const { return gestures_.failed(); }
  /// Every click and drag press so far, in order.
  const std::vector<ScriptedPressRecord>& presses() const { return gestures_.presses(); }
  const std::string& source() const { return source_; }

 private:
  std::vector<Event> events_;  // sorted by time, file order kept for equal times
  std::size_t next_ = 0;
  ScriptedGestures gestures_;
  std::string source_;
};

}  // namespace engine
