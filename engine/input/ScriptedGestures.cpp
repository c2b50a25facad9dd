/*
 * Turns queued clicks and drags into pointer moves and changes of mouse button 0. Queue stores an
 * event as a gesture; Advance, called at each frame start, either continues the held gesture or
 * lets Press take the next from the queue. Press resolves the element's path to screen points and
 * makes the gesture the held one.
 */
#include "engine/input/ScriptedGestures.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/input/PointerTargets.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

void ScriptedGestures::Queue(const ScriptedInputEvent& event) {
  Gesture g;
  g.index = event.index;
  g.time = event.time;
  g.path = event.name;
  g.drag = event.kind == ScriptedInputEvent::Kind::Drag;
  g.from = event.vector;
  g.to = g.drag ? event.to : event.vector;
  g.duration = event.duration;
  queue_.push_back(std::move(g));
}

void ScriptedGestures::Advance(double frameStart, InputModule& input, const PointerTargets* targets,
                               std::string_view source) {
  if (failed_) return;
  if (active_) {
    const Held& held = *active_;
    const double elapsed = frameStart - held.pressedAt;
    // With a duration of 0 this is already true on the first call after the press, so the button
    // stays down for one frame.
    const bool done = elapsed + ScriptedInput::kTimeTolerance >= held.gesture.duration;
    if (held.gesture.drag) {
      const double duration = held.gesture.duration;
      // A 0.5 s drag seen 0.2 s after its press gives u = 0.4. The last step forces 1, so the
      // release lands exactly on the end point however late the frame is.
      const float u = done || duration <= 0.0 ? 1.0f : static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
      input.SetPointer(held.start + (held.end - held.start) * u);
    }
    if (done) {
      input.SetMouseButton(0, false);
      // `held` refers into active_ and must not be used past this reset.
      active_.reset();
    }
    // The next gesture presses in a later frame, so that every press and release has a frame.
    return;
  }
  if (!queue_.empty()) Press(frameStart, input, targets, source);
}

void ScriptedGestures::Press(double frameStart, InputModule& input, const PointerTargets* targets,
                             std::string_view source) {
  Gesture g = std::move(queue_.front());
  queue_.pop_front();
  const char* kind = g.drag ? "drag" : "click";
  std::string problem = "there is no UI to aim at";
  // Both points are fixed at the press; an element that moves later does not bend the drag.
  // Without targets, `problem` keeps its initial text.
  const std::optional<Vector2> start = targets ? targets->PointIn(g.path, g.from, problem) : std::nullopt;
  const std::optional<Vector2> end =
      start && g.drag ? targets->PointIn(g.path, g.to, problem) : start;
  if (!start || !end) {
    Log::Error("Input script \"{}\": events[{}] {} \"{}\" at t={}: {}", source, g.index, kind, g.path, frameStart,
               problem);
    failed_ = true;
    queue_.clear();
    return;
  }
  input.SetPointer(*start);
  input.SetMouseButton(0, true);
  presses_.push_back(ScriptedPressRecord{g.path, frameStart, targets->Reaches(g.path, *start), g.drag});
  // Moves g away, so the press record above has to copy the path first.
  active_ = Held{std::move(g), frameStart, *start, *end};
}

}  // namespace engine
