#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/QualityState.h"
#include "engine/render/StandardPipelineAsset.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/TestScene.h"

namespace frontend_test {
namespace {

class PostProcessingTest : public FrontendTest {
 protected:
  /// A black background and a small unlit square of `color` in the middle (about 4 pixels wide).
  void DarkSceneWithBrightDot(const engine::Color& color) {
    Open();
    engine::Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0, 0, 0, 1});
    AddMeshObject("Dot", MakeBox({0.07f, 0.07f, 0.07f}), {0, 0, 2}, color, "Unlit/Color");
  }
  engine::StandardPipelineAsset& Pipeline() {
    return *dynamic_cast<engine::StandardPipelineAsset*>(runtime_.Module<engine::QualityState>().renderPipeline());
  }
  /// A global volume holding `profile`.
  engine::Volume& AddVolume(std::shared_ptr<engine::VolumeProfile> profile) {
    auto& v = engine::GameObject::Create("Global Volume").AddComponent<engine::Volume>();
    v.SetSharedProfile(std::move(profile));
    return v;
  }
};

TEST_F(PostProcessingTest, BloomBleedsABrightPixelIntoItsNeighboursOnlyWhenOn) {
  // An HDR dot of 6: well above the threshold of 1, as a lamp or the sun's glint is.
  DarkSceneWithBrightDot({6, 6, 6, 1});
  Pipeline().SetSupportsHDR(true);
  auto withBloom = engine::VolumeProfile::Create("Bloom");
  engine::Bloom& bloom = withBloom->Add<engine::Bloom>();
  bloom.SetThreshold(1.0f);
  bloom.SetIntensity(1.0f);
  auto plain = engine::VolumeProfile::Create("Plain");
  const int cx = kWidth / 2, cy = kHeight / 2, off = 7;

  const frontend::Image none = Picture();
  EXPECT_GT(Brightness(none, cx, cy), 240);
  EXPECT_LT(Brightness(none, cx + off, cy), 3);

  engine::Volume& volume = AddVolume(withBloom);
  const frontend::Image on = Picture();
  EXPECT_GT(Brightness(on, cx + off, cy), 8);
  EXPECT_GT(Brightness(on, cx, cy + off), 8);
  EXPECT_GT(Brightness(on, cx + off, cy), Brightness(on, cx + 2 * off, cy));  // the glow fades

  bloom.SetActive(false);  // the settings' bloom switch
  EXPECT_LT(Brightness(Picture(), cx + off, cy), 3);
  bloom.SetActive(true);
  volume.SetSharedProfile(plain);  // profile switching
  EXPECT_LT(Brightness(Picture(), cx + off, cy), 3);
  volume.SetSharedProfile(withBloom);
  EXPECT_GT(Brightness(Picture(), cx + off, cy), 8);

  // Under the threshold: no glow.
  bloom.SetThreshold(7.0f);
  EXPECT_LT(Brightness(Picture(), cx + off, cy), 3);
}

TEST_F(PostProcessingTest, HdrKeepsValuesAboveOneApartUntilTheToneCurve) {
  struct Case {
    bool hdr;
    float value;
    int min, max;
  };
  // Without HDR 1 and 4 both clip to white; with it 4 stays brighter than 1, and values under the
  // curve's knee are left as they are.
  const Case cases[] = {{false, 1.0f, 250, 255}, {false, 4.0f, 250, 255}, {true, 1.0f, 215, 238},
                        {true, 4.0f, 250, 255},  {true, 0.5f, 124, 132}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hdr " << c.hdr << " value " << c.value);
    frontend_.reset();
    runtime_.world().DestroyEverything();
    DarkSceneWithBrightDot({c.value, c.value, c.value, 1});
    Pipeline().SetSupportsHDR(c.hdr);
    const frontend::Image image = Picture();
    EXPECT_GE(Brightness(image, kWidth / 2, kHeight / 2), c.min);
    EXPECT_LE(Brightness(image, kWidth / 2, kHeight / 2), c.max);
  }
}

TEST_F(PostProcessingTest, BadBloomValuesAreRefusedWithOneLine) {
  Open();
  auto profile = engine::VolumeProfile::Create("Profile");
  engine::Bloom& bloom = profile->Add<engine::Bloom>();
  engine::LogCapture log;
  bloom.SetIntensity(-1.0f);
  bloom.SetThreshold(std::numeric_limits<float>::quiet_NaN());
  bloom.SetScatter(std::numeric_limits<float>::infinity());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Bloom"), 3u);
  EXPECT_EQ(bloom.intensity(), 1.0f);
  EXPECT_EQ(bloom.threshold(), 0.9f);
  EXPECT_EQ(bloom.scatter(), 0.7f);
  AddVolume(profile);
  Picture();  // still draws
}

}  // namespace
}  // namespace frontend_test
