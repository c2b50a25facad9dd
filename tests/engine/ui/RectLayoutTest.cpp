/*
 * Checks how RectTransform turns anchors, pivot, position and size into screen rectangles, and how
 * canvas scaling, pointer conversion and the vertical layout build on that. Each test builds a
 * UiScene, whose canvas covers 1280 x 720 pixels at first, adds elements and compares exact
 * rectangles. Screen y runs upwards from the bottom-left corner, and a Rect gives its lower-left
 * corner and then its size.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Rect;
using engine::RectTransform;

TEST(RectLayoutTest, AnchorsPivotAndOffsetsGiveTheScreenRect) {
  ui_test::UiScene scene;
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, anchored, size, pivot;
    Rect expected;  // screen pixels, 1280 x 720
  };
  // With equal anchors, the pivot sits at the anchor point plus the offset. For "centre moved"
  // that is (640 + 10, 360 - 20) = (650, 340), and taking off half of 100 x 50 gives the corner
  // (600, 315). With stretched anchors, size is added to the anchor span: for "stretch inset" 1280
  // - 20 = 1260 and 720 - 40 = 680, centred by the pivot.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, Rect(590, 335, 100, 50)},
      {"centre moved",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, -20},
       {100, 50},
       {0.5f, 0.5f},
       Rect(600, 315, 100, 50)},
      {"bottom-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, Rect(640, 360, 100, 50)},
      {"lower-left corner", {0, 0}, {0, 0}, {10, 10}, {20, 20}, {0, 0}, Rect(10, 10, 20, 20)},
      {"upper-right corner", {1, 1}, {1, 1}, {-10, -10}, {20, 20}, {1, 1}, Rect(1250, 690, 20, 20)},
      {"stretch", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, Rect(0, 0, 1280, 720)},
      {"stretch inset", {0, 0}, {1, 1}, {0, 0}, {-20, -40}, {0.5f, 0.5f}, Rect(10, 20, 1260, 680)},
      {"left edge band", {0, 0.5f}, {0, 0.5f}, {10, 0}, {20, 20}, {0.5f, 0.5f}, Rect(0, 350, 20, 20)},
      {"stretch width, top strip", {0, 1}, {1, 1}, {0, 0}, {0, 30}, {0.5f, 1}, Rect(0, 690, 1280, 30)},
  };
  for (const Case& c : cases) {
    auto& go =
        scene.Element(c.what, scene.canvasObject, c.anchorMin, c.anchorMax, c.anchored, c.size, c.pivot);
    EXPECT_EQ(RectTransform::Of(go).screenRect(), c.expected) << c.what;
  }
}

TEST(RectLayoutTest, ChildrenLayOutInTheirParentAndTheScalerScales) {
  ui_test::UiScene scene;
  auto& panel = scene.Element("Panel", scene.canvasObject, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0});
  auto& child = scene.Element("Child", panel, {1, 1}, {1, 1}, {0, 0}, {20, 10}, {1, 1});
  // The panel's upper-right corner is at (100 + 200, 100 + 100) = (300, 200). The child hangs from
  // it by its own upper-right corner, so its lower-left is 20 and 10 less.
  EXPECT_EQ(RectTransform::Of(child).screenRect(), Rect(280, 190, 20, 10));
  // The local rect is measured from the pivot, not from the parent, so a pivot in the upper-right
  // corner gives a negative origin.
  EXPECT_EQ(RectTransform::Of(child).rect(), Rect(-20, -10, 20, 10));

  auto& scaler = scene.canvasObject.AddComponent<engine::CanvasScaler>();
  scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({640, 360});
  // Both axes give the same factor, 1280 / 640 = 720 / 360 = 2, so the result does not depend on
  // how width and height are weighed.
  EXPECT_FLOAT_EQ(scene.canvas.scaleFactor(), 2.0f);
  // Position and size both double, from (280, 190) and 20 x 10.
  EXPECT_EQ(RectTransform::Of(child).screenRect(), Rect(560, 380, 40, 20));

  // Stretch anchors follow the canvas, which covers the screen whatever its size.
  engine::Screen::SetResolution(1920, 1080, true);
  // The scaler is still active with a factor of now 1920 / 640 = 3, yet a stretched element must
  // match the screen in pixels.
  auto& full = scene.Element("Full", scene.canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  EXPECT_EQ(RectTransform::Of(full).screenRect(), Rect(0, 0, 1920, 1080));
}

TEST(RectLayoutTest, ScreenPointToLocalPointAndContainment) {
  ui_test::UiScene scene;
  auto& canvasRect = RectTransform::Of(scene.canvasObject);
  // Values that cannot be the right answer, so the check shows that the call wrote its result.
  glm::vec2 local{99, 99};
  // A node projected to screen (900, 200) becomes an anchored position under centre anchors.
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, {900, 200},
                                                                               nullptr, local));
  // Measured from the centre of the canvas: 900 - 640 = 260 and 200 - 360 = -160.
  EXPECT_EQ(local, glm::vec2(260, -160));
  auto& button = scene.Element("Node 0", local, {20, 20});
  EXPECT_EQ(RectTransform::Of(button).screenRect().center(), glm::vec2(900, 200));

  auto& box = scene.Element("Box", {0, 0}, {100, 50});  // screen x 590..690, y 335..385
  // The lower-left edges belong to the rectangle. The right edge at x = 690 does not, so a point
  // on the border between two adjoining boxes hits just one.
  EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(box), {590, 335}));
  EXPECT_FALSE(
      engine::RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(box), {690, 350}));
  EXPECT_FALSE(
      engine::RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(box), {600, 300}));
}

}  // namespace

namespace {

TEST(VerticalLayoutGroupTest, StacksActiveChildrenFromTheTop) {
  ui_test::UiScene scene;
  auto& container = scene.Element("Toggles", scene.canvasObject, {0, 0}, {0, 0}, {0, 0}, {300, 400}, {0, 0});
  auto& layout = container.AddComponent<engine::VerticalLayoutGroup>();
  // The results below show the order: 5 left, 5 right, 10 top, 0 bottom.
  layout.SetPadding({5, 5, 10, 0});
  layout.SetSpacing(4);
  auto& a = scene.Element("A", container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 30});
  auto& hidden = scene.Element("Hidden", container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 30});
  hidden.SetActive(false);
  auto& b = scene.Element("B", container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 30});
  // The layout takes effect during the frame; until then the children keep their own centred
  // positions.
  scene.rt.Tick(1.0f / 60);
  // The container's top is at 400, so A starts at 400 - 10 - 30 = 360.
  EXPECT_EQ(RectTransform::Of(a).screenRect(), Rect(5, 360, 200, 30));
  // 360 - 4 - 30 = 326: the inactive child between them takes neither height nor spacing. If it
  // counted, B would be at 292.
  EXPECT_EQ(RectTransform::Of(b).screenRect(), Rect(5, 326, 200, 30));
  // Children now take the container's width less the padding, 300 - 5 - 5 = 290, instead of their
  // own 200.
  layout.SetChildControlWidth(true);
  // Applies the change at once, without waiting for another frame.
  layout.ApplyLayout();
  EXPECT_EQ(RectTransform::Of(b).screenRect(), Rect(5, 326, 290, 30));
}

}  // namespace
