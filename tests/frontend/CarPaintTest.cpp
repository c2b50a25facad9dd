#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/Frontend.h"
#include "game/GameRegistration.h"
#include "game/vehicle/CarController.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/support/TempDir.h"

namespace frontend_test {
namespace {

/// Luminance 0..255 of a pixel (Rec. 709 weights).
float Luminance(const frontend::Image& image, int x, int y) {
  return 0.2126f * image.Channel(x, y, 0) + 0.7152f * image.Channel(x, y, 1) + 0.0722f * image.Channel(x, y, 2);
}

// The default paint is black ("0:0:0"); its panels, edges and dents must still read: over the
// car body's pixels in the shipped drive scene, the 90th minus the 10th percentile of luminance
// is at least 40 of 255.
TEST(CarPaintTest, TheDefaultBlackCarShowsItsShape) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testing_support::TempDir data;
  engine::Runtime runtime(
      engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = data.path()});
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  RegisterGameComponents(registry);
  RegisterGameLoaders(engine::ContentModule::Install(runtime, registry));
  auto f = frontend::Frontend::Create(
      {.window = false, .width = 1280, .height = 720, .onScreenControls = false, .sound = false,
       .offscreenPictures = true});
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(runtime.LoadSceneNow("drive"));
  runtime.SetFrameHook([&] { f->DrawFrame(runtime); });
  for (int i = 0; i < 120; ++i) {
    f->PollEvents(runtime);
    runtime.Tick(1.0f / 60);
  }
  auto* car = engine::FindObjectOfType<Tarquel::Kelm::CarController>();
  ASSERT_NE(car, nullptr);
  auto* body = car->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  ASSERT_FALSE(body->sharedMaterials().empty());
  EXPECT_EQ(body->sharedMaterials()[0]->color(), engine::Color::black);

  const frontend::Image shown = f->Render(runtime);
  // The body's pixels: where it shows when drawn in flat magenta.
  const auto painted = body->sharedMaterials();
  auto flat = engine::Material::Create("mask", "Unlit/Color");
  flat->SetColor({1, 0, 1, 1});
  body->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(painted.size(), flat));
  const frontend::Image mask = f->Render(runtime);
  body->SetSharedMaterials(painted);

  std::vector<float> lum;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.Channel(x, y, 0) > 250 && mask.Channel(x, y, 1) < 5 && mask.Channel(x, y, 2) > 250) {
        lum.push_back(Luminance(shown, x, y));
      }
    }
  }
  ASSERT_GT(lum.size(), 5000u);  // the car fills a good part of the view
  std::sort(lum.begin(), lum.end());
  const float p10 = lum[lum.size() / 10];
  const float p90 = lum[lum.size() * 9 / 10];
  RecordProperty("p10", static_cast<int>(p10));
  RecordProperty("p90", static_cast<int>(p90));
  EXPECT_GE(p90 - p10, 40.0f) << "p10 " << p10 << " p90 " << p90;
}

}  // namespace
}  // namespace frontend_test
