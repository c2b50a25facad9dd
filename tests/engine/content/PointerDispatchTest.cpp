/*
 * Checks that mouse presses, drags and releases reach the component under the pointer. A recording
 * component notes its callbacks in order while the test sets the input state and ticks the runtime
 * by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/PointerDispatch.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace {

class Clicked : public engine::Component {
 public:
  std::vector<std::string> calls;

 protected:
  void OnMouseDown() override { calls.push_back("Down"); }
  void OnMouseDrag() override { calls.push_back("Drag"); }
  void OnMouseUp() override { calls.push_back("Up"); }
};

TEST(PointerDispatch, PressDragAndReleaseGoToTheObjectUnderThePointer) {
  engine::Runtime rt;
  rt.Module<engine::PointerDispatch>();
  engine::GameObject& cam = engine::GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<engine::Camera>();
  engine::GameObject& target = engine::GameObject::Create("target");
  // Puts the target five units in front of the camera, which stays at its default pose.
  target.transform().SetPosition({0, 0, 5});
  target.AddComponent<engine::BoxCollider>();
  auto& clicked = target.AddComponent<Clicked>();
  auto& input = rt.Module<engine::InputModule>();

  input.SetPointer({640, 360});  // the screen's centre: straight ahead
  input.SetMouseButton(0, true);
  rt.Tick(1.0f / 60);
  rt.Tick(1.0f / 60);
  input.SetPointer({0, 0});  // dragging off the object keeps sending to it
  // Released in the same frame as the move to the corner, so Up must follow the pressed object and
  // not the pointer.
  input.SetMouseButton(0, false);
  rt.Tick(1.0f / 60);
  // Three ticks give four calls, so at least one tick delivers two of them, and the order matters.
  EXPECT_EQ(clicked.calls, (std::vector<std::string>{"Down", "Drag", "Drag", "Up"}));

  // The pointer is still at (0, 0) from the drag, so the next press misses the target.
  clicked.calls.clear();
  input.SetMouseButton(0, true);  // a press beside the object reaches nobody
  rt.Tick(1.0f / 60);
  input.SetMouseButton(0, false);
  rt.Tick(1.0f / 60);
  EXPECT_TRUE(clicked.calls.empty());
}

}  // namespace
