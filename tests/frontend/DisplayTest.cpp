#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/DisplayState.h"
#include "frontend/GlContext.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/TestScene.h"

namespace frontend_test {
namespace {

using DisplayTest = FrontendTest;

TEST_F(DisplayTest, HeadlessPicturesHaveTheRequestedSizeAndFullScreenIsRecorded) {
  Open();
  AddCamera({0, 0, 0}, {0, 0, 1});
  auto& display = runtime_.Module<engine::DisplayState>();
  EXPECT_EQ(display.width(), kWidth);  // the picture size at start
  display.SetResolution(320, 200, true);
  Frame();
  const frontend::Image image = Picture();
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 200);
  EXPECT_TRUE(display.fullScreen());
}

// With a display (run under Xvfb): the window keeps its size and never goes full screen; the
// requested size is what the game sees and is drawn scaled into the window.
TEST(DisplayWindowTest, FullScreenRequestInAWindowNeitherResizesNorTakesOverTheDesktop) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  unsetenv("SDL_VIDEODRIVER");
  engine::Runtime runtime;
  auto f = frontend::Frontend::Create({.window = true, .width = 320, .height = 240, .onScreenControls = false,
                                       .sound = false});
  ASSERT_NE(f, nullptr);
  if (!f->windowed()) GTEST_SKIP() << "no window could be opened";
  runtime.SetFrameHook([&] { f->DrawFrame(runtime); });
  f->PollEvents(runtime);
  auto& state = runtime.Module<engine::DisplayState>();
  EXPECT_EQ(state.width(), f->gl()->drawableWidth());
  AddCamera({0, 0, 0}, {0, 0, 1});
  state.SetResolution(160, 100, true);
  for (int i = 0; i < 3; ++i) {
    f->PollEvents(runtime);
    runtime.Tick(1.0f / 60);
  }
  EXPECT_EQ(state.width(), 160);
  EXPECT_EQ(state.height(), 100);
  EXPECT_TRUE(state.fullScreen());
  EXPECT_FALSE(f->gl()->isFullScreen());
  EXPECT_EQ(f->gl()->drawableWidth(), 320);
  const frontend::Image shown = f->Render(runtime);
  EXPECT_EQ(shown.width, 320);
  EXPECT_EQ(shown.height, 240);
  EXPECT_GT(Brightness(shown, 160, 20), 100);  // the sky, scaled over the whole window
}

}  // namespace
}  // namespace frontend_test
