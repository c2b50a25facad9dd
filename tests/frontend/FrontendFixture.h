#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "frontend/Frontend.h"

namespace frontend_test {

/// A fresh runtime with an offscreen frontend of 160 x 120 pixels (SDL's offscreen video driver,
/// no display needed) whose frame hook is the frontend's. Sound, when a test asks for it, goes to
/// the loopback device.
class FrontendTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  FrontendTest() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
  }

  /// Makes the frontend (the on-screen controls off unless the config turns them on).
  frontend::Frontend& Open(frontend::FrontendConfig config = {.onScreenControls = false}) {
    config.window = false;
    config.offscreenPictures = true;
    config.width = kWidth;
    config.height = kHeight;
    frontend_ = frontend::Frontend::Create(config);
    if (!frontend_) throw std::runtime_error("no offscreen frontend");
    runtime_.SetFrameHook([this] { frontend_->DrawFrame(runtime_); });
    frontend_->PollEvents(runtime_);
    return *frontend_;
  }

  /// One frame: events, then a tick of 1/60 s (the hook runs the frontend's frame work).
  void Frame() {
    frontend_->PollEvents(runtime_);
    runtime_.Tick(1.0f / 60.0f);
  }

  /// The current state drawn. With SOFTCAR_TEST_PICTURES set to a folder, each picture is also
  /// written there as <test>-<n>.png for a look.
  frontend::Image Picture() {
    frontend::Image image = frontend_->Render(runtime_);
    if (const char* dir = std::getenv("SOFTCAR_TEST_PICTURES"); dir && *dir) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      frontend::Screenshot::WritePng(std::filesystem::path(dir) / (std::string(info->name()) + "-" +
                                                                   std::to_string(pictures_++) + ".png"),
                                     image);
    }
    return image;
  }

  engine::Runtime runtime_;
  std::unique_ptr<frontend::Frontend> frontend_;
  int pictures_ = 0;
};

/// Brightness of a pixel: the mean of its colour channels.
inline int Brightness(const frontend::Image& image, int x, int y) {
  return (image.Channel(x, y, 0) + image.Channel(x, y, 1) + image.Channel(x, y, 2)) / 3;
}

}  // namespace frontend_test
