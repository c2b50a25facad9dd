/*
 * Renders small scenes while switching shadow type, quality level, shadow distance, light baking,
 * multisampling and texture limit, and compares the brightness or colour of chosen pixels. Scene()
 * opens the frontend and sets up the camera, ground and block, so it has to run before the helpers
 * that project points or use the block. Suns are added by the tests themselves, which lets one of
 * them measure the ambient light first. Most checks compare pictures or pixels with each other
 * instead of with fixed values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualityState.h"
#include "engine/render/StandardPipelineAsset.h"
#include "engine/render/Texture2D.h"
#include "frontend/SceneRenderer.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/TestScene.h"

namespace frontend_test {
namespace {

/// A grey ground and a block over it, seen from above, lit by a steep sun.
class LightingSwitchesTest : public FrontendTest {
 protected:
  void Scene() {
    Open();
    AddCamera({0, 6, -6}, {0, 0, 0});
    // The ground box is 0.2 thick and centred at -0.1, so its top lies at y = 0, the height at
    // which shadow points are worked out.
    AddMeshObject("Ground", MakeBox({40, 0.2f, 40}), {0, -0.1f, 0}, engine::Color{0.6f, 0.6f, 0.6f, 1});
    block = &AddMeshObject("Block", MakeBox({2, 2, 2}), {0, 3, 0}, engine::Color::white);
  }
  engine::StandardPipelineAsset& Pipeline() {
    return *dynamic_cast<engine::StandardPipelineAsset*>(runtime_.Module<engine::QualityState>().renderPipeline());
  }
  glm::ivec2 Pixel(glm::vec3 p) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(p);
    // Flips y, because screen points count from the bottom and image rows from the top.
    return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
  }
  /// Where the block's centre falls on the ground along the sun.
  glm::ivec2 ShadowOfBlock() {
    // Follows the sun from the block's centre until the height is used up. From (0, 3, 0) along
    // (0.2, -1, 0.1) that is three units down, landing at x = 0.6, z = 0.3. The sun must point
    // downwards, or the division has no useful result. The block's present position is used, so
    // the result follows a block that has moved.
    const glm::vec3 d = glm::normalize(kSun);
    const glm::vec3 p = block->transform().position() + d * (block->transform().position().y / -d.y);
    return Pixel({p.x, 0, p.z});
  }
  /// Pixels of the middle row whose brightness lies well between the shadow and the open ground.
  static int PenumbraPixels(const frontend::Image& image, int row) {
    // The darkest and brightest pixels of the row set the scale, so the count does not depend on
    // the absolute light level.
    int lo = 255, hi = 0;
    for (int x = 0; x < kWidth; ++x) {
      lo = std::min(lo, Brightness(image, x, row));
      hi = std::max(hi, Brightness(image, x, row));
    }
    int count = 0;
    for (int x = 0; x < kWidth; ++x) {
      const int b = Brightness(image, x, row);
      // Leaves out the lowest and highest fifth of the range. With lo = 50 and hi = 200 the margin
      // is 30, and values from 81 to 169 count as edge pixels.
      if (b > lo + (hi - lo) / 5 && b < hi - (hi - lo) / 5) ++count;
    }
    return count;
  }

  static constexpr glm::vec3 kSun{0.2f, -1, 0.1f};
  engine::MeshRenderer* block = nullptr;
};

TEST_F(LightingSwitchesTest, SoftShadowsHaveAWiderEdgeThanHardOnes) {
  Scene();
  engine::Light& sun = AddSun(kSun, engine::LightShadows::Hard);
  // A long shadow distance makes shadow-map texels large enough to see the filter.
  Pipeline().SetShadowDistance(400.0f);
  // Worked out once, so that both pictures are measured along the same row.
  const int row = ShadowOfBlock().y;
  const int hard = PenumbraPixels(Picture(), row);
  sun.SetShadows(engine::LightShadows::Soft);
  const int soft = PenumbraPixels(Picture(), row);
  EXPECT_LE(hard, 4);
  // The soft edge is judged against the hard one, so it must add at least four in-between pixels.
  EXPECT_GE(soft, hard + 4);
}

TEST_F(LightingSwitchesTest, QualityLevelZeroAndShadowDistanceZeroDrawNoShadows) {
  Scene();
  AddSun(kSun, engine::LightShadows::Soft);
  auto& quality = runtime_.Module<engine::QualityState>();
  // The second point is ground well away from the block's shadow and serves as the lit reference.
  const glm::ivec2 shade = ShadowOfBlock(), open = Pixel({-3, 0, 2});
  struct Case {
    int level;
    float distance;
    bool shadow;
  };
  // Levels 1 and 2 show that shadows come back after level 0, and the last case shows that a
  // distance of 0 removes them even at a level that has them.
  for (const Case c : {Case{2, 50, true}, Case{0, 50, false}, Case{1, 50, true}, Case{2, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " distance " << c.distance);
    // The level is set first because Pipeline() asks the quality state for its pipeline at the
    // moment of the call.
    quality.SetLevel(c.level);
    Pipeline().SetShadowDistance(c.distance);
    const frontend::Image image = Picture();
    const int drop = Brightness(image, open.x, open.y) - Brightness(image, shade.x, shade.y);
    if (c.shadow) {
      EXPECT_GT(drop, 60);
    } else {
      EXPECT_LT(std::abs(drop), 8);
    }
  }
}

TEST_F(LightingSwitchesTest, BakedSunLightsTheSceneAndCastsStaticShadowsFromAMapDrawnOnce) {
  Scene();
  const glm::ivec2 open = Pixel({-3, 0, 2});
  // Taken before any sun exists, so the later gain in brightness can come from the baked light
  // alone.
  const int ambientOnly = Brightness(Picture(), open.x, open.y);
  engine::Light& baked = AddSun(kSun, engine::LightShadows::Soft);
  baked.SetBakeType(engine::LightmapBakeType::Baked);
  // Marks the block as a caster for the baked shadow; the plate below is left unmarked to show the
  // difference.
  block->gameObject().SetStatic(true);
  // A moving plate (not static) up at the side casts no baked shadow; the camera sees the ground
  // where that shadow would fall.
  engine::MeshRenderer& car = AddMeshObject("Car", MakeBox({3, 0.1f, 3}), {-5, 4, 3}, engine::Color::white);
  const glm::vec3 d = glm::normalize(kSun);
  // The same walk along the sun as for the block: four units down from (-5, 4, 3) ends at (-4.2,
  // 0, 3.4).
  const glm::vec3 carShadow = glm::vec3(-5, 4, 3) + d * (4.0f / -d.y);
  const glm::ivec2 carShade = Pixel({carShadow.x, 0, carShadow.z});
  runtime_.Module<engine::QualityState>().SetLevel(0);  // baked shadows do not follow the level

  const frontend::Image image = Picture();
  const int lit = Brightness(image, open.x, open.y);
  EXPECT_GT(lit, ambientOnly + 60);
  EXPECT_LT(Brightness(image, ShadowOfBlock().x, ShadowOfBlock().y), lit - 60);
  // The ground under the plate must be as bright as open ground, since the plate is not static.
  EXPECT_NEAR(Brightness(image, carShade.x, carShade.y), lit, 10);

  car.transform().SetPosition({-5.5f, 4, 3});
  Picture();
  Picture();
  const frontend::SceneRenderer& renderer = *frontend_->renderer();
  EXPECT_EQ(renderer.bakedShadow().bakedDraws(), 1);  // the moving box does not redraw it
  block->transform().SetPosition({1, 3, 0});           // a static object moved: drawn again
  Picture();
  EXPECT_EQ(renderer.bakedShadow().bakedDraws(), 2);
}

TEST_F(LightingSwitchesTest, MultisamplingSmoothsEdges) {
  Open();
  engine::Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0});
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor({0, 0, 0, 1});
  engine::MeshRenderer& r = AddMeshObject("Slab", MakeBox({2, 2, 0.1f}), {0, 0, 0}, engine::Color::white, "Unlit/Color");
  // The tilt makes the edges cross the pixel grid at a slant; edges lying along the grid could
  // give no partly covered pixels to smooth.
  r.transform().SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
  const auto greys = [](const frontend::Image& image) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int b = Brightness(image, x, y);
        // White slab on black without lighting: in-between values can come just from edge
        // smoothing.
        if (b > 40 && b < 215) ++n;
      }
    }
    return n;
  };
  Pipeline().SetMsaaSampleCount(1);
  const int none = greys(Picture());
  Pipeline().SetMsaaSampleCount(4);
  const int four = greys(Picture());
  EXPECT_LT(none, 5);
  EXPECT_GT(four, 60);
}

TEST_F(LightingSwitchesTest, TextureLimitSkipsMipLevels) {
  Open();
  AddCamera({0, 0, -2}, {0, 0, 0});
  // A 64 x 64 texture, red on the left half and blue on the right; its smallest mip is purple.
  auto texture = engine::Texture2D::Create(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, x < 32 ? engine::Color::red : engine::Color::blue);
  }
  texture->Apply();
  auto quad = engine::Mesh::Create("Quad");
  const glm::vec3 v[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  const glm::vec2 uv[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const int t[] = {0, 1, 2, 0, 2, 3};
  quad->SetVertices(v);
  quad->SetUVs(uv);
  quad->SetTriangles(t);
  engine::MeshRenderer& r = AddMeshObject("Quad", quad, {0, 0, 0}, engine::Color::white, "Unlit/Texture");
  r.sharedMaterials()[0]->SetMainTexture(texture);
  // Projects the middle of the quad's left half, u = 0.25, which is far from the border between
  // red and blue.
  const glm::ivec2 left = [&] {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint({-0.5f, 0, 0});
    return glm::ivec2(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
  }();
  auto& quality = runtime_.Module<engine::QualityState>();
  const frontend::Image full = Picture();
  // Skipping six levels halves 64 six times, down to 1 x 1. That single texel averages equal parts
  // of red and blue, so both channels come to about 128.
  quality.SetMasterTextureLimit(6);
  const frontend::Image limited = Picture();
  EXPECT_GT(full.Channel(left.x, left.y, 0), 200);
  EXPECT_LT(full.Channel(left.x, left.y, 2), 40);
  EXPECT_NEAR(limited.Channel(left.x, left.y, 0), 128, 20);
  EXPECT_NEAR(limited.Channel(left.x, left.y, 2), 128, 20);
}

}  // namespace
}  // namespace frontend_test
