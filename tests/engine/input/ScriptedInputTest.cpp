/*
 * Drives scripted input in two ways: by parsing JSON event lists directly, and by playing them
 * through a Runtime's InputModule one Tick at a time. The playback tests share a fixture that
 * parses a text and hands the script to the module; a test then ticks and reads axes, keys and
 * buttons. An event takes effect in a frame that starts at or after its time, so the tick lengths
 * decide which frame sees it. The parse tests check that a bad document yields no script and one
 * logged error, counted through a LogCapture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// A failed parse is recorded as a test failure but still returns an empty script, so the caller
// carries on instead of reading an empty optional.
ScriptedInput ParseOk(const std::string& text) {
  auto script = ScriptedInput::Parse(text, "test.input.json");
  EXPECT_TRUE(script.has_value());
  return script.value_or(ScriptedInput{});
}

class ScriptedInputTest : public ::testing::Test {
 protected:
  void Run(const std::string& text) { in.SetScript(ParseOk(text)); }
  Runtime rt;
  // Refers into rt, so rt has to stay declared above it: members are initialised in declaration
  // order.
  InputModule& in = rt.Module<InputModule>();
};

TEST_F(ScriptedInputTest, AChangeIsSeenFirstInTheFrameStartingAtOrAfterItsTime) {
  // Frames start at 0, 1/60, 2/60, 3/60 = 0.05, ...
  Run(R"({"events": [{"t": 0, "axis": "Vertical", "value": 1},
                     {"t": 0.05, "axis": "Horizontal", "value": -0.5},
                     {"t": 0.051, "button": "Handbrake", "down": true}]})");
  std::vector<float> horizontal;
  std::vector<bool> handbrakeDown;
  for (int frame = 0; frame < 6; ++frame) {
    rt.Tick(kFrame);
    EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 1.0f) << "frame " << frame;
    horizontal.push_back(in.GetAxis("Horizontal"));
    handbrakeDown.push_back(in.GetButtonDown("Handbrake"));
  }
  // The event at 0.05 lands on index 3, whose frame starts at 3/60. The one at 0.051 just misses
  // that frame and shows up at index 4, which starts at about 0.067.
  EXPECT_EQ(horizontal, (std::vector<float>{0, 0, 0, -0.5f, -0.5f, -0.5f}));
  // The "down" edge lasts one frame, while the held state checked next stays true.
  EXPECT_EQ(handbrakeDown, (std::vector<bool>{false, false, false, false, true, false}));
  EXPECT_TRUE(in.GetButton("Handbrake")) << "holds until changed";
  // Six frames reach a start of about 0.083, past the last event at 0.051, so nothing is left to
  // play.
  EXPECT_TRUE(in.script()->finished());
}

TEST_F(ScriptedInputTest, FrameDeltaAndOrderOfEqualTimes) {
  // Out of order in the file; equal times keep file order (the later "down" wins).
  Run(R"({"events": [{"t": 0.5, "key": "Space", "down": false},
                     {"t": 0.2, "key": "Space", "down": true},
                     {"t": 0.3, "mouse": 1, "down": true},
                     {"t": 0.3, "mouse": 1, "down": false},
                     {"t": 0.3, "pointer": [640, 360]},
                     {"t": 0.3, "scroll": [0, -2]}]})");
  rt.Tick(0.25f);  // frame [0, 0.25)
  EXPECT_FALSE(in.GetKey(KeyCode::Space));
  rt.Tick(0.25f);  // frame starting 0.25 sees 0.2 and nothing later
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(in.GetMouseButtonDown(1));
  rt.Tick(0.25f);  // frame starting 0.5: the 0.3 tap and the 0.5 release
  // Press and release both fall into this one frame, so both edges are reported although the held
  // state has already gone back to false. A quick tap is therefore not lost on a slow frame.
  EXPECT_TRUE(in.GetMouseButtonDown(1));
  EXPECT_TRUE(in.GetMouseButtonUp(1));
  EXPECT_FALSE(in.GetMouseButton(1));
  EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
  EXPECT_EQ(in.pointerPosition(), Vector2(640, 360));
  EXPECT_EQ(in.scrollDelta(), Vector2(0, -2));
  rt.Tick(0.25f);
  EXPECT_EQ(in.scrollDelta(), Vector2(0, 0)) << "a scroll event moves the wheel once";
}

TEST(ScriptedInputParse, ABadEventRefusesTheScriptWithOneLineNamingFileIndexAndField) {
  // One bad event and the part of the log message it must produce. The bad event sits second in
  // its list, hence index 1 in the expected texts.
  struct Case {
    const char* event;
    const char* where;
  };
  // The cases cover missing fields, wrong types, out-of-range numbers, unknown kinds, fields that
  // belong to another kind, and two kinds in one event. The scroll value 1e60 is a valid JSON
  // number but lies beyond the range of a float.
  const Case cases[] = {
      {R"({"axis": "Vertical", "value": 1})", "events[1].t is missing"},
      {R"({"t": -1, "axis": "Vertical", "value": 1})", "events[1].t must be"},
      {R"({"t": "soon", "axis": "Vertical", "value": 1})", "events[1].t must be"},
      {R"({"t": 1, "axis": "Vertical"})", "events[1].value must be"},
      {R"({"t": 1, "axis": "Vertical", "value": "full"})", "events[1].value must be"},
      {R"({"t": 1, "axis": 3, "value": 1})", "events[1].axis must be"},
      {R"({"t": 1, "button": "Handbrake"})", "events[1].down must be true or false"},
      {R"({"t": 1, "button": "Handbrake", "down": 1})", "events[1].down must be true or false"},
      {R"({"t": 1, "key": "Spacebar", "down": true})", "events[1].key names no key"},
      {R"({"t": 1, "mouse": 3, "down": true})", "events[1].mouse must be"},
      {R"({"t": 1, "mouse": 0.5, "down": true})", "events[1].mouse must be"},
      {R"({"t": 1, "pointer": [1]})", "events[1].pointer must be [x, y]"},
      {R"({"t": 1, "pointer": [1, "2"]})", "events[1].pointer must be [x, y]"},
      {R"({"t": 1, "scroll": [0, 1e60]})", "events[1].scroll must be [x, y]"},
      {R"({"t": 1})", "events[1] names none of"},
      {R"({"t": 1, "key": "W", "down": true, "axis": "Vertical", "value": 1})", "events[1].key conflicts"},
      {R"([1, 2])", "events[1] must be an object"},
      {R"({"t": 1, "tap": "Canvas/Button"})", "events[1].tap is no kind of event"},
      {R"({"t": 1, "axis": "Vertical", "value": 1, "down": true})", "events[1].down is not a field of a axis"},
      {R"({"t": 1, "click": ""})", "events[1].click must be an object path"},
      {R"({"t": 1, "click": "Canvas/B", "hold": -0.1})", "events[1].hold must be a number of seconds >= 0"},
      {R"({"t": 1, "click": "Canvas/B", "hold": "long"})", "events[1].hold must be"},
      {R"({"t": 1, "click": "Canvas/B", "at": [0.5]})", "events[1].at must be [x, y] fractions"},
      {R"({"t": 1, "click": "Canvas/B", "seconds": 1})", "events[1].seconds is not a field of a click"},
      {R"({"t": 1, "drag": "Canvas/S", "to": [1, 0]})", "events[1].from is missing"},
      {R"({"t": 1, "drag": "Canvas/S", "from": [0, 0]})", "events[1].to is missing"},
      {R"({"t": 1, "drag": "Canvas/S", "from": [0, 0], "to": [1, 0], "seconds": -1})", "events[1].seconds must be"},
      {R"({"t": 1, "drag": "Canvas/S", "from": [0, 0], "to": [1, 0], "hold": 1})", "events[1].hold is not a field"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // Valid events on both sides show that good neighbours do not save the script and that the
    // reported index is the event's place in the list.
    const std::string text = std::string(R"({"events": [{"t": 0, "axis": "A", "value": 1}, )") + c.event +
                             R"(, {"t": 2, "button": "B", "down": true}]})";
    const auto script = ScriptedInput::Parse(text, "broken.input.json");
    EXPECT_FALSE(script.has_value()) << c.event;
    // Fatal on purpose: the failure message below reads Lines()[0], which needs at least one
    // captured line.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.event;
    EXPECT_TRUE(log.Contains("broken.input.json")) << c.event;
    EXPECT_TRUE(log.Contains(c.where)) << c.event << " logged: " << log.Lines()[0].text;
  }
}

TEST(ScriptedInputParse, UnreadableDocumentsGiveNoScript) {
  // In order: empty text, truncated JSON, an array as root, "events" as an object instead of an
  // array, a missing "events" key, and a bare number.
  const char* documents[] = {"", "{\"events\": [", "[]", "{\"events\": {}}", "{\"evts\": []}", "42"};
  for (const char* doc : documents) {
    LogCapture log;
    EXPECT_FALSE(ScriptedInput::Parse(doc, "x.json").has_value()) << doc;
    EXPECT_EQ(log.Count(LogLevel::Error, "x.json"), 1u) << doc;
  }
}

TEST(ScriptedInputParse, ClampsAxisValues) {
  LogCapture log;
  const auto script = ScriptedInput::Parse(R"({"events": [{"t": 1.5, "axis": "Vertical", "value": 4}]})", "x.json");
  ASSERT_TRUE(script.has_value());
  ASSERT_EQ(script->events().size(), 1u);
  EXPECT_DOUBLE_EQ(script->events()[0].time, 1.5);
  // A value of 4 is pulled back to the axis limit of 1 and accepted without an error, unlike the
  // bad fields above, which refuse the whole script.
  EXPECT_FLOAT_EQ(script->events()[0].value, 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine
