/*
 * Checks that Screen::SetResolution takes sides up to 16384, and that a refused call logs a single
 * error and leaves the display state as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/DisplayState.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

TEST(DisplayStateTest, ResolutionsOutsideOneTo16384AreRefusedWithOneLine) {
  Runtime rt;
  Screen::SetResolution(1920, 1080, true);
  ASSERT_EQ(Screen::width(), 1920);
  ASSERT_TRUE(Screen::fullScreen());
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{0, 720}, Case{1280, 0}, Case{-5, 100}, Case{16385, 100}, Case{100, 20000}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    LogCapture log;
    const auto version = rt.Module<DisplayState>().version();
    // The flag differs from the current true, so a refusal that still applied the mode would show
    // below, as would a version bumped without a change.
    Screen::SetResolution(c.w, c.h, false);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a valid resolution"), 1u);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(rt.Module<DisplayState>().version(), version);
  }
  Screen::SetResolution(16384, 1, false);  // the limits themselves are fine
  EXPECT_EQ(Screen::width(), 16384);
}

}  // namespace
}  // namespace engine
