#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine {

class InputModule;

/// One timed change of a scripted input file.
struct ScriptedInputEvent {
  enum class Kind { Axis, Button, Key, Pointer, Mouse, Scroll };
  double time = 0;  // unscaled seconds from the start of the run
  Kind kind = Kind::Axis;
  std::string name;  // axis or button name
  KeyCode key = KeyCode::None;
  int mouseButton = 0;
  float value = 0;       // axis value, -1..1
  bool down = false;     // button, key, mouse
  Vector2 vector{0.0f};  // pointer position (pixels) or scroll delta
};

/// A scripted input source for headless runs and tests: a JSON document `{"events": [...]}` of
/// timed changes, each holding until changed:
///   {"t": 0, "axis": "Vertical", "value": 1}       {"t": 2, "button": "Handbrake", "down": true}
///   {"t": 2, "key": "Space", "down": true}         {"t": 3, "pointer": [640, 360]}
///   {"t": 3, "mouse": 0, "down": true}             {"t": 4, "scroll": [0, 1]}  (one frame's wheel)
/// Times are unscaled seconds from the start. A change at time t is seen first in the first frame
/// that starts at or after t (within a microsecond), with its press or release in that frame;
/// events of equal time apply in file order. An event that cannot be read gets one error line
/// naming the file and the event's index and field, and is skipped.
class ScriptedInput {
 public:
  using Event = ScriptedInputEvent;
  /// Frame starts this close before an event's time still see it (float frame deltas add up
  /// slightly off the decimal times a script is written in).
  static constexpr double kTimeTolerance = 1e-6;

  ScriptedInput() = default;
  explicit ScriptedInput(std::vector<Event> events);

  /// Nothing (and one error line) when the file cannot be read or is not a JSON object with an
  /// "events" array; bad events inside a readable file are skipped.
  static std::optional<ScriptedInput> Load(const std::filesystem::path& file);
  /// `source` names the document in error lines.
  static std::optional<ScriptedInput> Parse(std::string_view text, std::string_view source);
  static std::optional<ScriptedInput> FromJson(const nlohmann::json& document, std::string_view source);

  /// Feeds `input` every not yet applied event whose time is at or before `frameStart`.
  void ApplyDue(double frameStart, InputModule& input);

  const std::vector<Event>& events() const { return events_; }
  std::size_t applied() const { return next_; }
  bool finished() const { return next_ >= events_.size(); }

 private:
  std::vector<Event> events_;  // sorted by time, file order kept for equal times
  std::size_t next_ = 0;
};

}  // namespace engine
