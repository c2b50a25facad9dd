/*
 * Sends synthetic mouse and key events through the running frontend and checks what comes out:
 * button clicks, axis values, button states and the key help text. An event is queued first and a
 * frame is run before its effect is read, so the number of Frame() calls between the two matters.
 * The button tests share a canvas built in SetUp, while the control tests open the frontend with
 * on-screen controls and register readers for the control names they need.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/KeyMapping.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/SyntheticInput.h"
#include "engine/input/ControlReaders.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/TestScene.h"

namespace frontend_test {
namespace {

using frontend::SyntheticInput;

/// A screen-space canvas with one green button of 60 x 30 pixels whose centre sits 30 pixels
/// right of and 20 pixels above the screen's centre: window pixels (80..140, 25..55).
class ButtonTest : public FrontendTest {
 protected:
  void SetUp() override {
    Open();
    AddCamera({0, 0, 0}, {0, 0, 1});
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    group = &canvas.AddComponent<engine::CanvasGroup>();
    engine::GameObject& go = engine::GameObject::Create("Button");
    go.transform().SetParent(&canvas.transform());
    engine::RectTransform& rt = engine::RectTransform::Of(go);
    rt.SetSizeDelta({60, 30});
    // The offset is measured with y up, but window pixels count down: on a screen centred at (80,
    // 60) the button's centre lands at (80 + 30, 60 - 20) = (110, 40), the point the tests click.
    rt.SetAnchoredPosition({30, 20});
    auto& image = go.AddComponent<engine::Image>();
    image.SetColor(engine::Color::green);
    button = &go.AddComponent<engine::Button>();
    button->SetTargetGraphic(&image);
    button->onClick().AddListener([this] { ++clicks; });
  }

  // Moves, presses and releases with a frame after each, so that the pointer's arrival, the press
  // and the release are seen as separate steps. One more frame runs before the caller reads the
  // counter.
  void Click(int x, int y) {
    SyntheticInput::MouseMove(x, y);
    Frame();
    SyntheticInput::MouseButton(x, y, 0, true);
    Frame();
    SyntheticInput::MouseButton(x, y, 0, false);
    Frame();
    Frame();
  }

  // These point at components that belong to the scene's objects; SetUp fills them in before each
  // test body runs.
  engine::Button* button = nullptr;
  engine::CanvasGroup* group = nullptr;
  // Counts up over the whole test and is not reset by Click, so a later check compares with the
  // running total.
  int clicks = 0;
};

// Demands a nearly pure green: a button blended with the background at half alpha must fail this.
bool IsGreen(const frontend::Image& image, int x, int y) {
  return image.Channel(x, y, 1) > 200 && image.Channel(x, y, 0) < 60 && image.Channel(x, y, 2) < 60;
}

TEST_F(ButtonTest, ButtonIsDrawnAtItsRect) {
  const frontend::Image image = Picture();
  // The centre, then points two pixels inside the top left and bottom right corners, then points
  // two or three pixels outside each of the four edges. Together they pin down both the position
  // and the size.
  EXPECT_TRUE(IsGreen(image, 110, 40));
  EXPECT_TRUE(IsGreen(image, 82, 27));
  EXPECT_TRUE(IsGreen(image, 138, 53));
  EXPECT_FALSE(IsGreen(image, 78, 40));
  EXPECT_FALSE(IsGreen(image, 142, 40));
  EXPECT_FALSE(IsGreen(image, 110, 22));
  EXPECT_FALSE(IsGreen(image, 110, 58));
}

TEST_F(ButtonTest, ClickOnTheButtonReachesItsListener) {
  Click(110, 40);
  EXPECT_EQ(clicks, 1);
  Click(20, 100);  // beside it
  // Still 1 from the first click: the click beside the button added nothing.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, CanvasGroupFadesAndGatesTheButton) {
  group->SetAlpha(0.0f);
  EXPECT_FALSE(IsGreen(Picture(), 110, 40));
  group->SetAlpha(0.5f);
  const frontend::Image half = Picture();
  EXPECT_FALSE(IsGreen(half, 110, 40));
  // Plain green no longer holds at half alpha, so the test asks just that green still clearly
  // leads red.
  EXPECT_GT(half.Channel(110, 40, 1), half.Channel(110, 40, 0) + 40);  // a faded green
  // Full alpha comes back first, so that the interactable flag is the one thing left that can
  // block the click.
  group->SetAlpha(1.0f);
  group->SetInteractable(false);
  Click(110, 40);
  EXPECT_EQ(clicks, 0);
  group->SetInteractable(true);
  Click(110, 40);
  EXPECT_EQ(clicks, 1);
}

using ControlsTest = FrontendTest;

TEST_F(ControlsTest, MouseDrivesTheStickAndButtonsOfTheOnScreenControls) {
  frontend::Frontend& f = Open({.onScreenControls = true});
  engine::ControlReaders readers{"Horizontal", "Vertical", "Restart"};  // a car and a scene manager
  // A control is shown and takes presses just while something reads its name, so the readers must
  // be enabled, and a frame run, before the stick is touched.
  readers.Enable();
  Frame();
  const auto& stick = f.controls().sticks()[0];
  ASSERT_EQ(stick.axisX, "Horizontal");
  const int cx = static_cast<int>(stick.centre.x), cy = static_cast<int>(stick.centre.y);
  const int r = static_cast<int>(stick.radius);

  // Press on the stick and drag to the right and up by half its radius.
  SyntheticInput::MouseButton(cx, cy, 0, true);
  Frame();
  // Window y grows downwards, so subtracting moves the pointer up. Half the radius on both axes
  // should read as 0.5 each; the tolerance covers the cut to whole pixels.
  SyntheticInput::MouseMove(cx + r / 2, cy - r / 2);
  Frame();
  Frame();
  EXPECT_NEAR(engine::Input::GetAxis("Horizontal"), 0.5f, 0.05f);
  EXPECT_NEAR(engine::Input::GetAxis("Vertical"), 0.5f, 0.05f);
  // Dragged beyond the rim: the value stays on the unit circle.
  SyntheticInput::MouseMove(cx + r * 3, cy);
  Frame();
  Frame();
  // Three radii to the right would be 3.0 without the limit; the length is held at 1 and the
  // direction kept, so the vertical axis falls back to about 0.
  EXPECT_NEAR(engine::Input::GetAxis("Horizontal"), 1.0f, 1e-3f);
  EXPECT_NEAR(engine::Input::GetAxis("Vertical"), 0.0f, 0.02f);
  // The release happens far outside the stick, which must still let go and return to exactly 0.
  SyntheticInput::MouseButton(cx + r * 3, cy, 0, false);
  Frame();
  Frame();
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);

  // A button: held while pressed on it, released once.
  const auto* restart = f.controls().FindButton("Restart");
  ASSERT_NE(restart, nullptr);
  const int bx = static_cast<int>((restart->min.x + restart->max.x) / 2);
  const int by = static_cast<int>((restart->min.y + restart->max.y) / 2);
  SyntheticInput::MouseButton(bx, by, 0, true);
  Frame();
  Frame();
  EXPECT_TRUE(engine::Input::GetButton("Restart"));
  SyntheticInput::MouseButton(bx, by, 0, false);
  Frame();
  Frame();
  // The up state lasts a single frame, yet it is still set after two, so a release on an on-screen
  // button arrives in the second frame. Dropping or adding a Frame() here would miss it.
  EXPECT_TRUE(engine::Input::GetButtonUp("Restart"));
  EXPECT_FALSE(engine::Input::GetButton("Restart"));
  Frame();
  EXPECT_FALSE(engine::Input::GetButtonUp("Restart"));
  // A button that was not touched stays up.
  EXPECT_FALSE(engine::Input::GetButton("ShowSkeleton"));
}

TEST_F(ControlsTest, CarButtonsAreShownAndTakePressesOnlyWhileSomethingReadsThem) {
  frontend::Frontend& f = Open({.onScreenControls = true});
  f.controls().SetKeyHelp(engine::KeyMapping::Default());
  Frame();
  // The pointer is kept for the whole test and its fields are read again after each frame, so it
  // must go on naming the same button while buttons are shown and hidden.
  const auto* gearUp = f.controls().FindButton("GearUp");
  ASSERT_NE(gearUp, nullptr);
  EXPECT_FALSE(gearUp->shown) << "no component reads it";
  EXPECT_EQ(f.controls().keyHelp().find("gear up"), std::string::npos) << "nor does the key help list it";
  EXPECT_FALSE(f.controls().FindButton("Restart")->shown) << "nothing reads it either (a menu)";
  EXPECT_FALSE(f.controls().sticks()[0].shown);
  EXPECT_EQ(f.controls().keyHelp().find("steer"), std::string::npos);
  engine::ControlReaders scene{"Restart", "Horizontal"};  // a driving scene's manager and car
  // Enabling these readers brings up their own controls and help entries; the gear button stays
  // hidden because its name is not among them.
  scene.Enable();
  Frame();
  EXPECT_TRUE(f.controls().FindButton("Restart")->shown);
  EXPECT_TRUE(f.controls().sticks()[0].shown);
  EXPECT_NE(f.controls().keyHelp().find("steer"), std::string::npos);
  EXPECT_FALSE(gearUp->shown);
  const int bx = static_cast<int>((gearUp->min.x + gearUp->max.x) / 2);
  const int by = static_cast<int>((gearUp->min.y + gearUp->max.y) / 2);
  // Presses the spot where the hidden button lies, to show that it takes no input there.
  SyntheticInput::MouseButton(bx, by, 0, true);
  Frame();
  Frame();
  EXPECT_FALSE(engine::Input::GetButton("GearUp"));
  // Lets go before the button appears, so that the later press starts afresh and is not a held one
  // carried over.
  SyntheticInput::MouseButton(bx, by, 0, false);
  Frame();

  // A reader (the native car's controller) registers: the button shows and works.
  engine::Input::Module().AddControlReader("GearUp");
  Frame();
  EXPECT_TRUE(gearUp->shown);
  EXPECT_NE(f.controls().keyHelp().find("E gear up"), std::string::npos);
  SyntheticInput::MouseButton(bx, by, 0, true);
  Frame();
  Frame();
  EXPECT_TRUE(engine::Input::GetButton("GearUp"));
  SyntheticInput::MouseButton(bx, by, 0, false);
  Frame();
  // Undoes the AddControlReader call above; with no reader left the button hides again on the next
  // frame.
  engine::Input::Module().RemoveControlReader("GearUp");
  Frame();
  EXPECT_FALSE(gearUp->shown);
}

TEST_F(ControlsTest, KeyboardStandsInForTheControlsThroughTheMapping) {
  frontend::Frontend& f = Open({.onScreenControls = true});
  // The mapping is handed over twice: the input module uses it to turn keys into axes and buttons,
  // and the controls use it to write the help text.
  runtime_.Module<engine::InputModule>().SetKeyMapping(engine::KeyMapping::Default());
  f.controls().SetKeyHelp(engine::KeyMapping::Default());
  engine::ControlReaders readers{"Horizontal", "Handbrake", "ShowSkeleton"};
  readers.Enable();
  Frame();
  EXPECT_NE(f.controls().keyHelp().find("Space handbrake"), std::string::npos);
  EXPECT_NE(f.controls().keyHelp().find("B skeleton"), std::string::npos);
  SyntheticInput::Key(engine::KeyCode::D, true);
  SyntheticInput::Key(engine::KeyCode::Space, true);
  // One frame is enough for keys, where the on-screen controls above are given two.
  Frame();
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_TRUE(engine::Input::GetButton("Handbrake"));
  SyntheticInput::Key(engine::KeyCode::D, false);
  SyntheticInput::Key(engine::KeyCode::Space, false);
  Frame();
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);
  // Checked straight after the single frame that handles the release, since the up state is gone
  // one frame later.
  EXPECT_TRUE(engine::Input::GetButtonUp("Handbrake"));
}

}  // namespace
}  // namespace frontend_test
