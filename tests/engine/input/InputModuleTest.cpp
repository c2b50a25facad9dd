/*
 * Checks how raw input becomes the view that game code reads. Setters may be called at any moment
 * between frames, and their changes are gathered until the next Tick publishes them as levels,
 * edges, axes and deltas. The tests therefore follow one pattern: set, tick, read. The last test
 * reads through the static Input facade from inside component callbacks, which shows that fixed
 * steps and Update in one frame share the same published view.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// The three flags are independent. A tap between two frames is pressed and released without being
// held, and a quick release and new press sets all three.
struct Edges {
  bool held, pressed, released;
  bool operator==(const Edges&) const = default;
};

Edges KeyEdges(const InputModule& in, KeyCode k) {
  return {in.GetKey(k), in.GetKeyDown(k), in.GetKeyUp(k)};
}
Edges ButtonEdges(const InputModule& in, const char* name) {
  return {in.GetButton(name), in.GetButtonDown(name), in.GetButtonUp(name)};
}

class InputModuleTest : public ::testing::Test {
 protected:
  Runtime rt;
  // Bound from rt, so it must stay declared after it: members are initialised in declaration
  // order.
  InputModule& in = rt.Module<InputModule>();
};

TEST_F(InputModuleTest, KeyEdgesLastOneFrameAndFollowTheLevel) {
  rt.Tick(kFrame);
  EXPECT_EQ(KeyEdges(in, KeyCode::W), (Edges{false, false, false}));
  in.SetKey(KeyCode::W, true);
  EXPECT_FALSE(in.GetKey(KeyCode::W)) << "a change waits for the next frame start";
  rt.Tick(kFrame);
  EXPECT_EQ(KeyEdges(in, KeyCode::W), (Edges{true, true, false}));
  in.SetKey(KeyCode::W, true);  // key repeat: same level, no new press
  rt.Tick(kFrame);
  EXPECT_EQ(KeyEdges(in, KeyCode::W), (Edges{true, false, false}));
  in.SetKey(KeyCode::W, false);
  rt.Tick(kFrame);
  EXPECT_EQ(KeyEdges(in, KeyCode::W), (Edges{false, false, true}));
  rt.Tick(kFrame);
  EXPECT_EQ(KeyEdges(in, KeyCode::W), (Edges{false, false, false}));
  EXPECT_EQ(KeyEdges(in, KeyCode::S), (Edges{false, false, false}));
}

TEST_F(InputModuleTest, TransitionsBetweenTwoFramesAreCountedNotSampled) {
  // A tap that starts and ends between two frame starts.
  in.SetKey(KeyCode::Space, true);
  // The level is back to up before a frame sees it. Comparing levels at two frame starts would
  // lose the tap, so the transitions themselves are counted.
  in.SetKey(KeyCode::Space, false);
  in.SetMouseButton(0, true);
  in.SetMouseButton(0, false);
  in.SetVirtualButton("Restart", true);
  in.SetVirtualButton("Restart", false);
  rt.Tick(kFrame);
  EXPECT_EQ(KeyEdges(in, KeyCode::Space), (Edges{false, true, true}));
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_EQ(ButtonEdges(in, "Restart"), (Edges{false, true, true}));
  rt.Tick(kFrame);
  EXPECT_EQ(KeyEdges(in, KeyCode::Space), (Edges{false, false, false}));

  // A held key let go and pressed again between two frames: still held, both edges reported.
  in.SetKey(KeyCode::Space, true);
  rt.Tick(kFrame);
  in.SetKey(KeyCode::Space, false);
  in.SetKey(KeyCode::Space, true);
  rt.Tick(kFrame);
  EXPECT_EQ(KeyEdges(in, KeyCode::Space), (Edges{true, true, true}));
}

TEST_F(InputModuleTest, MouseButtonsOutsideZeroToTwoAreIgnored) {
  in.SetMouseButton(3, true);
  in.SetMouseButton(-1, true);
  // KeyCode::Count is ignored in the same way as the button numbers outside the range, so anyKey
  // stays false.
  in.SetKey(KeyCode::Count, true);
  rt.Tick(kFrame);
  EXPECT_FALSE(in.GetMouseButton(3));
  EXPECT_FALSE(in.GetMouseButtonDown(-1));
  EXPECT_FALSE(in.anyKey());
  // 2 is the highest accepted button. It also shows that anyKey and anyKeyDown take mouse buttons
  // into account.
  in.SetMouseButton(2, true);
  rt.Tick(kFrame);
  EXPECT_TRUE(in.GetMouseButton(2));
  EXPECT_TRUE(in.anyKey());
  EXPECT_TRUE(in.anyKeyDown());
}

TEST_F(InputModuleTest, VirtualAxesAreClampedAndUnknownNamesReadZero) {
  in.SetVirtualAxis("Horizontal", 0.25f);
  in.SetVirtualAxis("Vertical", 3.0f);
  in.SetVirtualAxis("CameraX", -7.0f);
  // NaN compares false with both limits, so a clamp by comparison may let it through. It must read
  // as 0 and not spread into game code.
  in.SetVirtualAxis("CameraY", std::numeric_limits<float>::quiet_NaN());
  rt.Tick(kFrame);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.25f);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("CameraX"), -1.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("CameraY"), 0.0f);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 0.25f);
  EXPECT_FLOAT_EQ(in.GetAxis("NoSuchAxis"), 0.0f);
  EXPECT_FALSE(in.GetButton("NoSuchButton"));
  in.SetVirtualAxis("Horizontal", 0.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.25f) << "holds until the next frame start";
  rt.Tick(kFrame);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputModuleTest, MouseAxesArePointerMovementPerFrameTimesSensitivity) {
  // The first position only sets the reference. Without that rule the pointer would seem to jump
  // by (100, 200) in its first frame.
  in.SetPointer({100, 200});
  rt.Tick(kFrame);
  EXPECT_EQ(in.pointerPosition(), Vector2(100, 200));
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f) << "the first position is not a movement";
  in.SetPointer({110, 190});
  in.SetPointer({130, 170});  // only the position at the frame start counts
  // Movement is measured from the last frame's position to the latest one: 130 - 100 = 30 and 170
  // - 200 = -30. pointerDelta gives these raw values, while the axes multiply them by the
  // sensitivity.
  rt.Tick(kFrame);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 30 * InputModule::kDefaultMouseAxisSensitivity);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -30 * InputModule::kDefaultMouseAxisSensitivity);
  EXPECT_EQ(in.pointerDelta(), Vector2(30, -30));
  rt.Tick(kFrame);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f) << "a still pointer";
  in.SetMouseAxisSensitivity(1.0f);
  in.SetPointer({125, 170});
  rt.Tick(kFrame);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), -5.0f);
}

TEST_F(InputModuleTest, ScrollAccumulatesForOneFrame) {
  // Scroll steps add up within a frame, 1 + 2 = 3, whereas a pointer position replaces the one
  // before it. The sum is cleared by the following frame.
  in.AddScroll({0, 1});
  in.AddScroll({0, 2});
  rt.Tick(kFrame);
  EXPECT_EQ(in.scrollDelta(), Vector2(0, 3));
  rt.Tick(kFrame);
  EXPECT_EQ(in.scrollDelta(), Vector2(0, 0));
}

/// Records what the facade reports in every fixed step and Update.
class InputProbe : public Component {
 public:
  std::vector<int> downsInFixed, downsInUpdate;
  Vector3 mouse{0.0f};

 protected:
  // Keeps one entry per fixed step, so the length of the vector also shows how many steps a frame
  // ran.
  void FixedUpdate() override { downsInFixed.push_back(Input::GetButtonDown("Handbrake") ? 1 : 0); }
  void Update() override {
    downsInUpdate.push_back(Input::GetButtonDown("Handbrake") ? 1 : 0);
    mouse = Input::mousePosition();
  }
};

TEST_F(InputModuleTest, TheWholeFrameSeesTheSameViewThroughTheFacade) {
  auto& probe = GameObject::Create("Probe").AddComponent<InputProbe>();
  in.SetVirtualButton("Handbrake", true);
  in.SetPointer({5, 6});
  // The press edge belongs to the frame, not to the step, so both fixed steps report it. Code that
  // acts on a press in FixedUpdate can see the same press twice in a long frame.
  rt.Tick(0.05f);  // two fixed steps of 0.02 s
  // The 0.01 s left over plus 0.02 s fills one more step, in which the edge is gone. That is the 0
  // at the end of downsInFixed.
  rt.Tick(0.02f);
  EXPECT_EQ(probe.downsInFixed, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(probe.downsInUpdate, (std::vector<int>{1, 0}));
  EXPECT_EQ(probe.mouse, Vector3(5, 6, 0));
}

}  // namespace
}  // namespace engine
