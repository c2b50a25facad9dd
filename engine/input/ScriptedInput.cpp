/*
 * Reads a JSON script into timed events and replays them into the input module. Parse and FromJson
 * run an EventReader over each array element and build a ScriptedInput only if all of them can be
 * read; the constructor then sorts by time. ApplyDue walks that list once with next_, which never
 * goes back. Direct changes go straight to the input module, while clicks and drags pass through
 * gestures_, which spreads them over several frames and whose failure stops the whole script.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/InputModule.h"

namespace engine {
namespace {

using json = nlohmann::json;
using Kind = ScriptedInputEvent::Kind;

// The order decides how a conflict is reported: an event with both "key" and "axis" fails on
// "key", said to conflict with "axis".
constexpr const char* kKindFields[] = {"axis", "button", "key", "pointer", "mouse", "scroll", "click", "drag"};

/// Whether `field` may appear in an event of `kind` besides "t" and the kind field itself.
bool IsFieldOf(std::string_view kind, std::string_view field) {
  if (kind == "axis") return field == "value";
  if (kind == "button" || kind == "key" || kind == "mouse") return field == "down";
  if (kind == "click") return field == "at" || field == "hold";
  if (kind == "drag") return field == "from" || field == "to" || field == "seconds";
  // Pointer and scroll events end here: their whole value sits in the kind field, so they take no
  // further field.
  return false;
}

bool IsFiniteNumber(const json& v) {
  // The type test comes first because get<double> throws on a non-number. The finite test matters
  // for documents built in code, which can hold NaN or infinity although JSON text cannot.
  return v.is_number() && std::isfinite(v.get<double>());
}

std::optional<Vector2> ReadPair(const json& v) {
  if (!v.is_array() || v.size() != 2 || !IsFiniteNumber(v[0]) || !IsFiniteNumber(v[1])) return std::nullopt;
  const Vector2 p{v[0].get<float>(), v[1].get<float>()};
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;  // beyond float range
  return p;
}

/// Reads one event; on failure returns the field at fault and what is wrong with it.
class EventReader {
 public:
  // Keeps a reference, so the JSON value must outlive the reader.
  explicit EventReader(const json& e) : e_(e) {}

  std::optional<ScriptedInputEvent> Read() {
    // An empty field name blames the event as a whole; FromJson then prints "events[3]" instead of
    // "events[3].t".
    if (!e_.is_object()) return Fail("", "must be an object");
    ScriptedInputEvent ev;
    const auto t = e_.find("t");
    if (t == e_.end()) return Fail("t", "is missing");
    if (!IsFiniteNumber(*t) || t->get<double>() < 0.0) return Fail("t", "must be a number of seconds >= 0");
    ev.time = t->get<double>();

    const char* kind = nullptr;
    for (const char* k : kKindFields) {
      if (!e_.contains(k)) continue;
      if (kind) return Fail(k, fmt::format("conflicts with \"{}\": an event changes one thing", kind));
      kind = k;
    }
    if (!kind) {
      // Naming the stray key points at a misspelling: {"t": 1, "axsi": "Vertical"} is reported for
      // "axsi". An event with nothing but "t" gets the message below the loop.
      for (const auto& [key, value] : e_.items()) {
        if (key != "t") return Fail(key, "is no kind of event (axis, button, key, pointer, mouse, scroll, click, drag)");
      }
      return Fail("", "names none of axis, button, key, pointer, mouse, scroll, click, drag");
    }
    const std::string_view k = kind;
    // Leftover fields are refused so that a misspelt optional one, such as "hodl" in a click,
    // cannot silently fall back to its default.
    for (const auto& [key, value] : e_.items()) {
      if (key == "t" || key == k) continue;
      if (!IsFieldOf(k, key)) return Fail(key, fmt::format("is not a field of a {} event", kind));
    }
    const json& v = e_.at(kind);

    if (k == "axis") {
      ev.kind = Kind::Axis;
      if (!v.is_string() || v.get<std::string>().empty()) return Fail(kind, "must be an axis name");
      ev.name = v.get<std::string>();
      const auto value = e_.find("value");
      if (value == e_.end() || !IsFiniteNumber(*value)) return Fail("value", "must be a number in -1..1");
      // A finite value out of range is clamped, not refused: 2.5 is stored as 1.
      ev.value = std::clamp(value->get<float>(), -1.0f, 1.0f);
      return ev;
    }
    if (k == "pointer" || k == "scroll") {
      ev.kind = k == "pointer" ? Kind::Pointer : Kind::Scroll;
      const auto pair = ReadPair(v);
      if (!pair) return Fail(kind, "must be [x, y] numbers");
      ev.vector = *pair;
      return ev;
    }
    if (k == "click" || k == "drag") return ReadGesture(k, v, ev);
    if (k == "button") {
      ev.kind = Kind::Button;
      if (!v.is_string() || v.get<std::string>().empty()) return Fail(kind, "must be a button name");
      ev.name = v.get<std::string>();
    } else if (k == "key") {
      ev.kind = Kind::Key;
      const auto key = v.is_string() ? KeyCodeFromName(v.get<std::string>()) : std::nullopt;
      if (!key) return Fail(kind, fmt::format("names no key: {}", v.dump()));
      ev.key = *key;
    } else {
      ev.kind = Kind::Mouse;
      // A button written as 1.0 counts as a float and is refused. The range is tested in 64 bits
      // before the cast to int, so a huge number cannot wrap into a valid button.
      if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
          v.get<std::int64_t>() >= InputModule::kMouseButtonCount) {
        return Fail(kind, "must be a mouse button 0, 1 or 2");
      }
      ev.mouseButton = static_cast<int>(v.get<std::int64_t>());
    }
    // Only button, key and mouse events get this far; the other kinds have returned above.
    const auto down = e_.find("down");
    if (down == e_.end() || !down->is_boolean()) return Fail("down", "must be true or false");
    ev.down = down->get<bool>();
    return ev;
  }

  const std::string& field() const { return field_; }
  const std::string& problem() const { return problem_; }

 private:
  std::optional<ScriptedInputEvent> ReadGesture(std::string_view k, const json& path, ScriptedInputEvent& ev) {
    const bool drag = k == "drag";
    ev.kind = drag ? Kind::Drag : Kind::Click;
    if (!path.is_string() || path.get<std::string>().empty()) return Fail(k, "must be an object path");
    ev.name = path.get<std::string>();
    // An absent optional point becomes the centre, [0.5, 0.5]. An empty result means that Fail has
    // already recorded the reason, so the callers below just return.
    const auto point = [&](std::string_view field, bool required) -> std::optional<Vector2> {
      const auto it = e_.find(field);
      if (it == e_.end()) {
        if (required) Fail(field, "is missing: [x, y] fractions of the element's rectangle");
        return required ? std::nullopt : std::optional<Vector2>(Vector2(0.5f));
      }
      const auto pair = ReadPair(*it);
      if (!pair) Fail(field, "must be [x, y] fractions of the element's rectangle");
      return pair;
    };
    const char* timeField = drag ? "seconds" : "hold";
    // When the field is absent, duration keeps its default of 0, which releases in the frame after
    // the press.
    if (const auto it = e_.find(timeField); it != e_.end()) {
      if (!IsFiniteNumber(*it) || it->get<double>() < 0.0) return Fail(timeField, "must be a number of seconds >= 0");
      ev.duration = it->get<double>();
    }
    // Click point and drag start share ev.vector, but only a drag must state its point.
    const auto from = point(drag ? "from" : "at", drag);
    if (!from) return std::nullopt;
    ev.vector = *from;
    if (drag) {
      const auto to = point("to", true);
      if (!to) return std::nullopt;
      ev.to = *to;
    }
    return ev;
  }

  // Returning nullopt_t lets callers write `return Fail(...)` in a function that yields an
  // optional. The field name is copied, so it may come from a temporary.
  std::nullopt_t Fail(std::string_view field, std::string problem) {
    field_ = field;
    problem_ = std::move(problem);
    return std::nullopt;
  }

  const json& e_;
  std::string field_;
  std::string problem_;
};

}  // namespace

ScriptedInput::ScriptedInput(std::vector<Event> events, std::string source)
    : events_(std::move(events)), source_(std::move(source)) {
  // ApplyDue stops at the first event not yet due, so it relies on this order. A stable sort keeps
  // a "down" and an "up" of equal time in the order the file gives them.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
}

std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string_view source) {
  // With exceptions off, bad text yields a discarded value instead of throwing.
  const json document = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    Log::Error("Input script \"{}\": not valid JSON", source);
    return std::nullopt;
  }
  return FromJson(document, source);
}

std::optional<ScriptedInput> ScriptedInput::FromJson(const json& document, std::string_view source) {
  const auto list = document.is_object() ? document.find("events") : document.end();
  if (!document.is_object() || list == document.end() || !list->is_array()) {
    Log::Error("Input script \"{}\": expected an object with an \"events\" array", source);
    return std::nullopt;
  }
  std::vector<Event> events;
  events.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    EventReader reader((*list)[i]);
    if (auto ev = reader.Read()) {
      // Recorded before the constructor sorts, so that later error lines still give the position
      // in the file.
      ev->index = i;
      events.push_back(std::move(*ev));
      continue;
    }
    // The first unreadable event ends the reading, and those already read are dropped with it.
    const std::string where = reader.field().empty() ? fmt::format("events[{}]", i)
                                                     : fmt::format("events[{}].{}", i, reader.field());
    Log::Error("Input script \"{}\": {} {}; the script is refused", source, where, reader.problem());
    return std::nullopt;
  }
  return ScriptedInput(std::move(events), std::string(source));
}

void ScriptedInput::ApplyDue(double frameStart, InputModule& input, const PointerTargets* targets) {
  // After a failed gesture next_ stays where it is, so direct changes such as keys and axes stop
  // as well.
  if (gestures_.failed()) return;
  // A late frame catches up on all the events it has passed. With the tolerance of 1e-6, a frame
  // starting at 0.9999995 already takes an event at t = 1.
  while (next_ < events_.size() && events_[next_].time <= frameStart + kTimeTolerance) {
    const Event& e = events_[next_++];
    switch (e.kind) {
      case Kind::Axis:
        input.SetVirtualAxis(e.name, e.value);
        break;
      case Kind::Button:
        input.SetVirtualButton(e.name, e.down);
        break;
      case Kind::Key:
        input.SetKey(e.key, e.down);
        break;
      case Kind::Pointer:
        input.SetPointer(e.vector);
        break;
      case Kind::Mouse:
        input.SetMouseButton(e.mouseButton, e.down);
        break;
      case Kind::Scroll:
        input.AddScroll(e.vector);
        break;
      case Kind::Click:
      case Kind::Drag:
        // Queued events count as applied at once, which is why finished() also asks whether the
        // gestures are idle.
        gestures_.Queue(e);
        break;
    }
  }
  // Needed on calls with no due event too, since a held gesture moves and releases here. Running
  // after the loop lets a click that has just fallen due press in this same frame, provided no
  // other gesture is held or queued before it.
  gestures_.Advance(frameStart, input, targets, source_);
}

}  // namespace engine
