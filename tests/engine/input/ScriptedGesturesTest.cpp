/*
 * Plays scripted clicks and drags through the input module and checks what game code would see in
 * each frame. Script parses a JSON event list and installs it together with TwoElements, which
 * turns element paths into screen points. Frames then ticks the runtime and samples the button and
 * pointer once per frame. The script also keeps a list of its presses, with time, target and
 * whether the press reached the element, and the tests compare both views.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/input/PointerTargets.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

constexpr float kFrame = 0.05f;  // frames start at 0, 0.05, 0.1, ...

/// Two elements on a 400 x 300 screen: "Panel/OK" at (100, 100)-(300, 200), and "Panel/Hidden"
/// at the same place under a cover, so presses on it land on something else.
class TwoElements final : public PointerTargets {
 public:
  // Maps a fraction of the element to screen pixels: (0.5, 0.5) becomes (200, 150) and (0, 1)
  // becomes (100, 200). For an unknown path it fills in problem, whose text ends up in the logged
  // error.
  std::optional<Vector2> PointIn(std::string_view path, Vector2 f, std::string& problem) const override {
    if (path != "Panel/OK" && path != "Panel/Hidden") {
      problem = "no such element";
      return std::nullopt;
    }
    return Vector2(100.0f + 200.0f * f.x, 100.0f + 100.0f * f.y);
  }
  // Separate from PointIn, so a covered element still has a point to press. The press goes ahead
  // and is recorded as not having hit.
  bool Reaches(std::string_view path, Vector2) const override { return path == "Panel/OK"; }
};

/// One frame's view of the primary button and the pointer.
struct Seen {
  bool held, pressed, released;
  float x;
  bool operator==(const Seen&) const = default;
};

class ScriptedGesturesTest : public ::testing::Test {
 protected:
  // Returns void because ASSERT_TRUE needs that in a helper. The file name passed to the parser is
  // the one that later shows up in error messages.
  void Script(const std::string& events) {
    auto script = ScriptedInput::Parse(R"({"events": [)" + events + "]}", "gestures.input.json");
    ASSERT_TRUE(script.has_value());
    in.SetPointerTargets(std::make_unique<TwoElements>());
    in.SetScript(std::move(*script));
  }
  // Continues from the current time, so a second call carries on with the frame after the last one
  // sampled.
  std::vector<Seen> Frames(int count) {
    std::vector<Seen> seen;
    for (int i = 0; i < count; ++i) {
      rt.Tick(kFrame);
      seen.push_back({in.GetMouseButton(0), in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), in.pointerPosition().x});
    }
    return seen;
  }
  Runtime rt;
  InputModule& in = rt.Module<InputModule>();
};

TEST_F(ScriptedGesturesTest, AClickPressesAtItsPointAndReleasesAFrameOrItsHoldLater) {
  Script(R"({"t": 0.1, "click": "Panel/OK"},
            {"t": 0.3, "click": "Panel/OK", "at": [0, 1], "hold": 0.1})");
  // Eight frames cover 0 to 0.35 s, so the event at 0.1 falls in the third. With no "at" it aims
  // at the centre, and with no "hold" it is released one frame later.
  const std::vector<Seen> seen = Frames(8);
  const std::vector<Seen> expected = {
      {false, false, false, 0},   {false, false, false, 0},
      {true, true, false, 200},   {false, false, true, 200},    // 0.1: centre, one frame
      {false, false, false, 200}, {false, false, false, 200},
      {true, true, false, 100},   {true, false, false, 100},   // 0.3: top-left corner, held 0.1 s
  };
  EXPECT_EQ(seen, expected);
  // The ninth frame starts at 0.4 s, which is the second click's 0.3 plus its hold of 0.1, so this
  // is where the release shows.
  EXPECT_EQ(Frames(1)[0], (Seen{false, false, true, 100}));
  EXPECT_EQ(in.pointerPosition().y, 200.0f);
  const auto& presses = in.script()->presses();
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0].path, "Panel/OK");
  EXPECT_NEAR(presses[0].time, 0.1, 1e-6);
  EXPECT_TRUE(presses[0].hit);
  EXPECT_FALSE(presses[0].drag);
  EXPECT_NEAR(presses[1].time, 0.3, 1e-6);
  EXPECT_TRUE(in.script()->finished());
}

TEST_F(ScriptedGesturesTest, ADragMovesAlongItsLineAndReleasesAtItsEnd) {
  // The line is 200 pixels long and takes 0.2 s, or four frames, so the pointer moves 50 pixels a
  // frame. It releases at 300 in the fifth frame.
  Script(R"({"t": 0, "drag": "Panel/OK", "from": [0, 0.5], "to": [1, 0.5], "seconds": 0.2})");
  const std::vector<Seen> seen = Frames(6);
  const std::vector<Seen> expected = {
      {true, true, false, 100}, {true, false, false, 150}, {true, false, false, 200},
      {true, false, false, 250}, {false, false, true, 300}, {false, false, false, 300},
  };
  EXPECT_EQ(seen, expected);
  ASSERT_EQ(in.script()->presses().size(), 1u);
  EXPECT_TRUE(in.script()->presses()[0].drag);
}

TEST_F(ScriptedGesturesTest, AGestureDueWhileAnotherIsHeldPressesAfterItsRelease) {
  // The second click is due at 0.05, but the button is held until 0.1. It waits and presses at
  // 0.15, since a press in the release frame would blur the two gestures into one.
  Script(R"({"t": 0, "click": "Panel/OK", "hold": 0.1}, {"t": 0.05, "click": "Panel/Hidden", "at": [1, 0]})");
  const std::vector<Seen> seen = Frames(5);
  const std::vector<Seen> expected = {
      {true, true, false, 200}, {true, false, false, 200}, {false, false, true, 200},
      {true, true, false, 300}, {false, false, true, 300},
  };
  EXPECT_EQ(seen, expected);
  const auto& presses = in.script()->presses();
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_NEAR(presses[1].time, 0.15, 1e-6) << "pressed in the frame after the first release";
  EXPECT_FALSE(presses[1].hit) << "something covers the element";
}

TEST_F(ScriptedGesturesTest, APathThatNamesNothingFailsTheScriptWithOneLine) {
  // The path is resolved when the click is due, not when the script is parsed, so parsing succeeds
  // and the failure appears in the second frame. Later frames must not log it again.
  Script(R"({"t": 0.05, "click": "Panel/Missing"}, {"t": 0.1, "key": "Space", "down": true})");
  LogCapture log;
  Frames(4);
  EXPECT_TRUE(in.script()->failed());
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("gestures.input.json")) << log.Lines()[0].text;
  EXPECT_TRUE(log.Contains("events[0] click \"Panel/Missing\"")) << log.Lines()[0].text;
  EXPECT_TRUE(log.Contains("no such element")) << log.Lines()[0].text;
  EXPECT_FALSE(in.GetKey(KeyCode::Space)) << "nothing applies after the failure";
  EXPECT_FALSE(in.GetMouseButton(0));
}

TEST_F(ScriptedGesturesTest, WithoutPointerTargetsAClickFails) {
  // Parses directly instead of calling Script, which would install pointer targets. The script
  // itself is valid, so the failure comes from the first Tick.
  auto script = ScriptedInput::Parse(R"({"events": [{"t": 0, "click": "Panel/OK"}]})", "plain.input.json");
  ASSERT_TRUE(script.has_value());
  in.SetScript(std::move(*script));
  LogCapture log;
  rt.Tick(kFrame);
  EXPECT_TRUE(in.script()->failed());
  EXPECT_TRUE(log.Contains("there is no UI to aim at"));
}

}  // namespace
}  // namespace engine
