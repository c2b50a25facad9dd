/*
 * Draws three gizmo shapes from a component's callback and checks their pixels in two pictures of
 * the same scene, one taken before the gizmo pass is forced on and one after. World points are
 * projected through the scene's camera to find the pixels to read, so the checks follow the camera
 * and picture size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GizmoWorld.h"
#include "engine/render/Gizmos.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/TestScene.h"

namespace frontend_test {
namespace {

/// A red solid sphere in the middle, a green wire cube around it and a blue line to the left.
class Shapes : public engine::Component {
 protected:
  void OnDrawGizmos() override {
    engine::Gizmos::SetColor(engine::Color::red);
    engine::Gizmos::DrawSphere({0, 0, 5}, 0.5f);
    engine::Gizmos::SetColor(engine::Color::green);
    engine::Gizmos::DrawWireCube({0, 0, 5}, {3, 3, 3});
    engine::Gizmos::SetColor(engine::Color::blue);
    // The matrix is set after the sphere and cube are drawn, so it moves just the line, from x = 0
    // to x = -2.
    engine::Gizmos::SetMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(-2, 0, 0)));
    engine::Gizmos::DrawLine({0, -1, 5}, {0, 1, 5});
  }
};

using GizmoDrawingTest = FrontendTest;

TEST_F(GizmoDrawingTest, GizmoShapesAreDrawnOnlyWhileThePassRuns) {
  Open();
  engine::Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor({0, 0, 0, 1});
  engine::GameObject::Create("Shapes").AddComponent<Shapes>();
  auto& gizmos = runtime_.Module<engine::GizmoWorld>();

  Frame();
  const frontend::Image off = Picture();
  gizmos.SetForced(true);
  Frame();
  const frontend::Image on = Picture();

  const auto project = [&](glm::vec3 p) {
    const glm::vec3 s = camera.WorldToScreenPoint(p);
    // Screen points count y upwards from the bottom while image rows count down from the top,
    // hence the flip.
    return glm::ivec2(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
  };
  const glm::ivec2 centre = project({0, 0, 5});
  EXPECT_LT(Brightness(off, centre.x, centre.y), 10);
  EXPECT_GT(on.Channel(centre.x, centre.y, 0), 120);
  EXPECT_LT(on.Channel(centre.x, centre.y, 1), 30);
  // A vertical edge of the wire cube (its near face at z = 3.5), and the line moved by the matrix.
  const auto lit = [&](const frontend::Image& img, glm::ivec2 at, int channel) {
    // Lines are thin and the projection is cut to whole pixels, so the brightest of three
    // neighbouring columns is taken.
    int best = 0;
    for (int dx = -1; dx <= 1; ++dx) best = std::max(best, static_cast<int>(img.Channel(at.x + dx, at.y, channel)));
    return best;
  };
  EXPECT_GT(lit(on, project({1.5f, 0, 3.5f}), 1), 150);
  EXPECT_LT(lit(off, project({1.5f, 0, 3.5f}), 1), 10);
  EXPECT_GT(lit(on, project({-2, 0, 5}), 2), 150);
}

}  // namespace
}  // namespace frontend_test
