/*
 * Renders simple scenes and checks lighting, object colour, vertex colours, shadows, mesh uploads
 * and picture size. Tests that look at a certain spot project a world point through the main
 * camera and read that pixel, or place the object where it falls in the middle of the picture.
 * Switches are tested by taking one picture in each state and comparing the two. The upload and
 * render scale tests also read the renderer's own counters and target size.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DisplayState.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualityState.h"
#include "engine/render/StandardPipelineAsset.h"
#include "frontend/SceneRenderer.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/TestScene.h"

namespace frontend_test {
namespace {

using SceneRenderingTest = FrontendTest;

TEST_F(SceneRenderingTest, LitSphereGrowsDarkerAwayFromTheLight) {
  Open();
  AddCamera({0, 0, 0}, {0, 0, 1});
  AddSun({1, 0, 0});  // light travels to +X: the sphere's left side faces it
  AddMeshObject("Ball", MakeSphere(1.0f, 32, 48), {0, 0, 4}, engine::Color::white);
  const frontend::Image image = Picture();

  // The sphere's radius is about 26 pixels around the centre; sample its middle row from the
  // lit edge to the centre (brightness falls) and across the dark half (ambient only).
  const int y = kHeight / 2;
  const int cx = kWidth / 2;
  // Starts above 255, the highest possible brightness, so the first sample passes whatever its
  // value.
  int previous = 256;
  // Samples -22, -18, -14, -10, -6 and -2: the steps of four skip the centre pixel itself but stay
  // on the lit half.
  for (int dx = -22; dx <= 0; dx += 4) {
    const int b = Brightness(image, cx + dx, y);
    EXPECT_LT(b, previous) << "at " << dx;
    previous = b;
  }
  EXPECT_GT(Brightness(image, cx - 22, y), 200);
  EXPECT_LT(Brightness(image, cx + 12, y), 110);
  // The dark half must also be clearly dimmer than a point just left of the centre, not just under
  // a fixed limit.
  EXPECT_LT(Brightness(image, cx + 12, y), Brightness(image, cx - 4, y) - 20);
}

TEST_F(SceneRenderingTest, ColouredObjectShowsWhereTheCameraLooks) {
  Open();
  // The camera looks straight at the target's centre, so the target covers the middle pixel read
  // below.
  AddCamera({3, 2, -4}, {0, 0.5f, 1});
  AddMeshObject("Target", MakeBox({1, 1, 1}), {0, 0.5f, 1}, engine::Color{0.1f, 0.2f, 0.9f, 1},
                "Unlit/Color");
  AddMeshObject("Elsewhere", MakeBox({1, 1, 1}), {20, 0, 0}, engine::Color::red, "Unlit/Color");
  const frontend::Image image = Picture();

  const int x = kWidth / 2, y = kHeight / 2;
  // The unlit colour times 255: 0.1 gives 25.5, 0.2 gives 51 and 0.9 gives 229.5. The tolerance of
  // 3 takes in rounding.
  EXPECT_NEAR(image.Channel(x, y, 0), 26, 3);
  EXPECT_NEAR(image.Channel(x, y, 1), 51, 3);
  EXPECT_NEAR(image.Channel(x, y, 2), 230, 3);
  // The corner shows the sky, not the object.
  EXPECT_GT(image.Channel(2, 2, 1), 100);
  EXPECT_NE(image.At(2, 2), image.At(x, y));
}

TEST_F(SceneRenderingTest, SkeletonCornersShowRedGreenBlueOnlyWhenShown) {
  Open();
  AddCamera({0, 0, -5}, {0, 0, 0});
  AddSun({0, 0, 1});  // from behind the camera, straight onto the triangle
  for (const char* shader : {"Standard", "Unlit/VertexColor", "Skeleton/Wireframe"}) {
    SCOPED_TRACE(shader);
    auto mesh = MakeColouredTriangle({-2, -1.5f, 0}, {0, 1.5f, 0}, {2, -1.5f, 0});
    engine::MeshRenderer& skeleton = AddMeshObject("Skeleton", mesh, {0, 0, 0}, engine::Color::white, shader);
    // The hidden picture is taken with the object already in the scene, so the enabled flag is the
    // one difference between the two.
    skeleton.SetEnabled(false);
    const frontend::Image hidden = Picture();
    skeleton.SetEnabled(true);
    const frontend::Image shown = Picture();

    // Near each corner, on its edge towards the next corner, a hair inside the triangle.
    const auto project = [&](glm::vec3 p) {
      const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(p);
      return glm::ivec2(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    };
    const glm::vec3 corners[] = {{-2, -1.5f, 0}, {0, 1.5f, 0}, {2, -1.5f, 0}};
    const glm::vec3 centroid = (corners[0] + corners[1] + corners[2]) / 3.0f;
    for (int c = 0; c < 3; ++c) {
      // Going 12% towards the next corner and then 3% towards the centroid leaves a weight of
      // about 0.86 for the corner's own colour, 0.13 for the next and 0.01 for the third. That
      // explains why the other channels must stay under half of the own one.
      const glm::vec3 onEdge = glm::mix(corners[c], corners[(c + 1) % 3], 0.12f);
      const glm::ivec2 p = project(glm::mix(onEdge, centroid, 0.03f));
      const int own = shown.Channel(p.x, p.y, c);
      EXPECT_GT(own, 150) << "corner " << c;
      for (int other = 0; other < 3; ++other) {
        if (other == c) continue;
        EXPECT_LT(shown.Channel(p.x, p.y, other), own / 2) << "corner " << c;
      }
      EXPECT_NE(hidden.At(p.x, p.y), shown.At(p.x, p.y));
    }
    // Each round puts its triangle in the same place, so the old one must be gone before the next
    // shader's hidden picture is taken.
    engine::DestroyImmediate(skeleton.gameObject());
  }
}

TEST_F(SceneRenderingTest, DirectionalShadowDarkensTheGroundOnlyWhenOn) {
  Open();
  AddCamera({0, 6, -6}, {0, 0, 0});
  engine::Light& sun = AddSun({0.2f, -1, 0.1f}, engine::LightShadows::Hard);
  AddMeshObject("Ground", MakeBox({20, 0.2f, 20}), {0, -0.1f, 0}, engine::Color{0.6f, 0.6f, 0.6f, 1});
  AddMeshObject("Block", MakeBox({2, 2, 2}), {0, 3, 0}, engine::Color::white);
  const auto pixel = [&](glm::vec3 p) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(p);
    return glm::ivec2(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
  };
  // The shadow of the block's centre: 3 m down along the light; a ground point far from it.
  const glm::vec3 d = glm::normalize(glm::vec3(0.2f, -1, 0.1f));
  // Dividing by -d.y scales the step to a drop of exactly 3, so the point lands on the ground's
  // top at (0.6, 0, 0.3).
  const glm::vec3 shadowPoint = glm::vec3(0, 3, 0) + d * (3.0f / -d.y);
  const glm::ivec2 inShadow = pixel({shadowPoint.x, 0, shadowPoint.z});
  const glm::ivec2 open = pixel({-2.5f, 0, 1.5f});

  const frontend::Image withShadows = Picture();
  sun.SetShadows(engine::LightShadows::None);
  const frontend::Image without = Picture();

  EXPECT_LT(Brightness(withShadows, inShadow.x, inShadow.y), Brightness(withShadows, open.x, open.y) - 60);
  // Without shadows both points are plain ground under the same sun and should match.
  EXPECT_NEAR(Brightness(without, inShadow.x, inShadow.y), Brightness(without, open.x, open.y), 8);
  // Open ground must not change with the switch, so the darkening is limited to the shadow.
  EXPECT_NEAR(Brightness(withShadows, open.x, open.y), Brightness(without, open.x, open.y), 3);
}

TEST_F(SceneRenderingTest, RewrittenMeshUploadsOnlyTheStreamsThatChanged) {
  frontend::Frontend& f = Open();
  AddCamera({0, 0, -5}, {0, 0, 0});
  auto mesh = MakeColouredTriangle({-1, 0, 0}, {0, 1, 0}, {1, 0, 0});
  AddMeshObject("Skid", mesh, {0, 0, 0}, engine::Color::white, "Unlit/VertexColor");
  // The first picture uploads each stream once.
  Picture();
  for (int frame = 0; frame < 3; ++frame) {
    // In round 0 the offset is 0, so the positions equal the old ones, yet this still counts as an
    // upload: setting the vertices is what triggers it, not a change in their values.
    const glm::vec3 moved[] = {{-1, 0.1f * frame, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh->SetVertices(moved);
    Picture();
  }
  Picture();  // unchanged: nothing uploads
  const frontend::GpuMesh* gpu = f.renderer()->meshes().Find(*mesh);
  ASSERT_NE(gpu, nullptr);
  // One upload from the first picture plus one for each of the three rewrites. The other streams
  // stay at 1 because they were not set again.
  EXPECT_EQ(gpu->uploads().positions, 4);
  EXPECT_EQ(gpu->uploads().colors, 1);
  EXPECT_EQ(gpu->uploads().indices, 1);
  EXPECT_EQ(gpu->uploads().normals, 1);
}

TEST_F(SceneRenderingTest, RenderScaleAndResolutionAreHonoured) {
  frontend::Frontend& f = Open();
  AddCamera({0, 0, 0}, {0, 0, 1});
  auto& display = runtime_.Module<engine::DisplayState>();
  display.SetResolution(200, 100, false);
  frontend::Image image = Picture();
  EXPECT_EQ(image.width, 200);
  EXPECT_EQ(image.height, 100);
  auto* pipeline =
      dynamic_cast<engine::StandardPipelineAsset*>(runtime_.Module<engine::QualityState>().renderPipeline());
  ASSERT_NE(pipeline, nullptr);
  // Halves the size the scene is drawn at, 200 x 100 to 100 x 50, while the final picture keeps
  // the full width.
  pipeline->SetRenderScale(0.5f);
  image = Picture();
  EXPECT_EQ(f.renderer()->target().width(), 100);
  EXPECT_EQ(f.renderer()->target().height(), 50);
  EXPECT_EQ(image.width, 200);
}

}  // namespace
}  // namespace frontend_test
