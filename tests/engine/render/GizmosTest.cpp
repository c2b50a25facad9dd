/*
 * Checks when the gizmo pass runs and what it records. OnDrawGizmos is called on a tick if an
 * active GizmoDrawing component or the forced flag asks for it. The shape list holds the latest
 * pass alone, while the totals and the frame count add up over passes, and the Runtime's report
 * repeats these figures under "gizmos".
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/GizmoDrawing.h"
#include "engine/render/GizmoWorld.h"
#include "engine/render/Gizmos.h"

namespace engine {
namespace {

/// Draws one of each shape; the first colour and matrix change must not leak into the next
/// component's callback.
class Drawer : public Component {
 public:
  int calls = 0;
  Color seenColor;
  // Starts as all zeros, so the later comparison with the identity fails unless the callback
  // really stored a matrix.
  Matrix4x4 seenMatrix{0.0f};

 protected:
  void OnDrawGizmos() override {
    ++calls;
    seenColor = Gizmos::color();
    seenMatrix = Gizmos::matrix();
    Gizmos::SetColor(Color::red);
    Gizmos::SetMatrix(Matrix4x4(2.0f));
    Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
    Gizmos::DrawRay({0, 0, 0}, {0, 1, 0});
    Gizmos::DrawWireSphere({0, 0, 0}, 1.0f);
    Gizmos::DrawSphere({0, 0, 0}, 0.1f);
    Gizmos::DrawWireCube({0, 0, 0}, {1, 1, 1});
    Gizmos::DrawCube({0, 0, 0}, {1, 1, 1});
  }
};

TEST(GizmosTest, PassRunsOnlyWhenAskedAndCountsEachKind) {
  Runtime rt;
  auto& gizmos = rt.Module<GizmoWorld>();
  Drawer& a = GameObject::Create("A").AddComponent<Drawer>();
  Drawer& b = GameObject::Create("B").AddComponent<Drawer>();
  rt.Tick(1.0f / 60);
  EXPECT_EQ(a.calls, 0);  // off: no pass
  Gizmos::DrawLine({0, 0, 0}, {1, 1, 1});  // outside a pass: ignored
  EXPECT_TRUE(gizmos.shapes().empty());

  GameObject& view = GameObject::Create("GizmoView");
  view.AddComponent<GizmoDrawing>();
  rt.Tick(1.0f / 60);
  rt.Tick(1.0f / 60);
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 2);
  EXPECT_EQ(b.seenColor, Color::white);
  EXPECT_EQ(b.seenMatrix, Matrix4x4(1.0f));
  // Two drawers with six shapes each make 12; the two ticks drew 24 together, so the first frame's
  // shapes must have been dropped. The wire sphere total below does span both ticks: 2 drawers x 2
  // frames = 4.
  ASSERT_EQ(gizmos.shapes().size(), 12u);
  EXPECT_EQ(gizmos.shapes().front().color, Color::red);
  EXPECT_EQ(gizmos.shapes().front().matrix, Matrix4x4(2.0f));
  EXPECT_EQ(gizmos.shapes()[1].b, glm::vec3(0, 1, 0));  // a ray ends at from + direction
  EXPECT_EQ(gizmos.lastFrame().total(), 12);
  EXPECT_EQ(gizmos.totals().wireSpheres, 4);
  EXPECT_EQ(gizmos.frames(), 2);

  nlohmann::json report;
  rt.WriteReport(report);
  EXPECT_EQ(report["gizmos"]["frames"], 2);
  EXPECT_EQ(report["gizmos"]["drawn"]["cubes"], 4);
  EXPECT_EQ(report["gizmos"]["lastFrame"]["total"], 12);

  view.SetActive(false);  // the scene no longer asks; nothing is kept
  rt.Tick(1.0f / 60);
  EXPECT_EQ(a.calls, 2);
  EXPECT_TRUE(gizmos.shapes().empty());
  // The view object is still inactive here, so the flag alone brings the pass back.
  gizmos.SetForced(true);  // --gizmos
  rt.Tick(1.0f / 60);
  EXPECT_EQ(a.calls, 3);
}

}  // namespace
}  // namespace engine
