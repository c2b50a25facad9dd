/*
 * Drives canvas widgets and immediate-mode labels with synthetic mouse input and checks both their
 * state and the pixels they draw. The fixture opens the frontend, adds a camera and a canvas, and
 * offers helpers that place elements and click on them. Tests work out window coordinates by hand
 * from a centre at (80, 60), with canvas y pointing up and window y pointing down.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/SyntheticInput.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/TestScene.h"

namespace frontend_test {
namespace {

using frontend::SyntheticInput;

/// A screen-space canvas; elements are placed by their centre offset from the screen's centre.
class UiModelTest : public FrontendTest {
 protected:
  void SetUp() override {
    Open();
    AddCamera({0, 0, 0}, {0, 0, 1});
    canvas = &engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  // The size delta equals the element's size as long as its anchors coincide; a test that spreads
  // the anchors changes that meaning. Parenting comes first, so the offset is set relative to the
  // parent.
  engine::GameObject& Element(const char* name, engine::GameObject& parent, glm::vec2 size,
                              glm::vec2 offset) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetParent(&parent.transform());
    engine::RectTransform& rt = engine::RectTransform::Of(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(offset);
    return go;
  }

  // The move gets a frame of its own, so the pointer is already over the element when the button
  // goes down.
  void Press(int x, int y) {
    SyntheticInput::MouseMove(x, y);
    Frame();
    SyntheticInput::MouseButton(x, y, 0, true);
    Frame();
  }
  // Runs a second frame after the button goes up, so callers look at the state one frame after the
  // release was handled.
  void Release(int x, int y) {
    SyntheticInput::MouseButton(x, y, 0, false);
    Frame();
    Frame();
  }

  // Null until SetUp has run; the fixture does not delete it.
  engine::GameObject* canvas = nullptr;
};

TEST_F(UiModelTest, RichTextColoursItsRuns) {
  engine::GameObject& go = Element("Label", *canvas, {150, 60}, {0, 0});
  auto& text = go.AddComponent<engine::Text>();
  text.SetFontSize(40);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetText("<color=red>\u041c\u041c</color><color=#00FF00>MM</color>");  // Cyrillic and Latin
  const frontend::Image image = Picture();
  int red = 0, green = 0, redRight = 0;
  // Scans exactly the label's rectangle, 150 x 60 around (80, 60). The text is centred and its two
  // runs are about equally wide, so the colours should meet near x = 80.
  for (int y = 30; y < 90; ++y) {
    for (int x = 5; x < 155; ++x) {
      const bool r = image.Channel(x, y, 0) > 200 && image.Channel(x, y, 1) < 80;
      const bool g = image.Channel(x, y, 1) > 200 && image.Channel(x, y, 0) < 80;
      red += r && x < 80;
      redRight += r && x >= 80;
      green += g && x >= 80;
    }
  }
  EXPECT_GT(red, 100);  // the Cyrillic glyphs came out, in red, on the left
  EXPECT_GT(green, 100);
  // A few red pixels may cross the middle, since the runs need not meet exactly there.
  EXPECT_LT(redRight, 10);
}

TEST_F(UiModelTest, DraggingASliderChangesItsValueAndMovesItsFill) {
  engine::GameObject& go = Element("Slider", *canvas, {100, 20}, {0, 0});  // window x 30..130, y 50..70
  auto& slider = go.AddComponent<engine::Slider>();
  engine::GameObject& area = Element("Fill Area", go, {100, 20}, {0, 0});
  engine::GameObject& fill = Element("Fill", area, {0, 0}, {0, 0});
  // Anchors from 0 to 1 with a zero size delta stretch the fill over its parent. The slider then
  // shows its value by resizing this rectangle.
  engine::RectTransform::Of(fill).SetAnchorMin({0, 0});
  engine::RectTransform::Of(fill).SetAnchorMax({1, 1});
  fill.AddComponent<engine::Image>().SetColor(engine::Color::red);
  slider.SetFillRect(&engine::RectTransform::Of(fill));
  go.AddComponent<engine::Image>().SetColor(engine::Color{0.1f, 0.1f, 0.1f, 0.01f});  // the hit area
  std::vector<float> values;
  slider.onValueChanged().AddListener([&](float v) { values.push_back(v); });

  // The slider starts at x = 30 and is 100 wide, so (55 - 30) / 100 = 0.25, and x = 105 gives
  // 0.75.
  Press(55, 60);                       // a quarter in
  SyntheticInput::MouseMove(105, 60);  // three quarters
  Frame();
  Frame();
  Release(105, 60);
  ASSERT_FALSE(values.empty());
  // The first notification has to come from the press itself, before the drag moves on.
  EXPECT_NEAR(values.front(), 0.25f, 0.02f);
  EXPECT_NEAR(slider.value(), 0.75f, 0.02f);

  const frontend::Image image = Picture();
  const auto red = [&](int x) { return image.Channel(x, 60, 0) > 200 && image.Channel(x, 60, 1) < 80; };
  EXPECT_TRUE(red(32));  // filled from the left end to 3/4 of the way
  EXPECT_TRUE(red(102));
  // At 0.75 the fill ends at x = 30 + 75 = 105, so 102 and 108 lie on either side of its edge.
  EXPECT_FALSE(red(108));
}

TEST_F(UiModelTest, ExpandedDropdownListPicksTheClickedOption) {
  engine::GameObject& go = Element("Dropdown", *canvas, {80, 20}, {0, 30});  // window y 20..40
  go.AddComponent<engine::Image>();
  auto& dropdown = go.AddComponent<engine::Dropdown>();
  dropdown.SetTargetGraphic(go.GetComponent<engine::Image>());
  dropdown.AddOptions(std::vector<std::string>{"60", "90", "120"});
  // No option has index -1, so it shows whether the listener ran.
  int changed = -1;
  dropdown.onValueChanged().AddListener([&](int v) { changed = v; });

  Press(80, 30);
  Release(80, 30);
  ASSERT_TRUE(dropdown.isExpanded());
  // The list starts at y = 40 with rows 20 high, so row 2 covers 80 to 100 and the click lands in
  // its middle at 90.
  Press(80, 40 + 20 * 2 + 10);  // the third row of the list under it
  Release(80, 40 + 20 * 2 + 10);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_FALSE(dropdown.isExpanded());
}

TEST_F(UiModelTest, ImageShowsItsSpriteRightSideUp) {
  // A 2 x 2 texture: bottom row red | green, top row blue | white (row 0 is the bottom).
  auto texture = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
  // Without blending, each texel shows as a flat 40 x 40 block, and the sample points below sit
  // well inside their blocks.
  texture->SetFilterMode(engine::FilterMode::Point);
  const engine::Color32 pixels[] = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  ASSERT_TRUE(texture->SetPixels32(pixels));
  texture->Apply();
  engine::GameObject& go = Element("Picture", *canvas, {80, 80}, {0, 0});  // window 40..120, 20..100
  go.AddComponent<engine::Image>().SetSprite(engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2)));
  const frontend::Image image = Picture();
  const auto is = [&](int x, int y, int r, int g, int b) {
    return std::abs(image.Channel(x, y, 0) - r) < 30 && std::abs(image.Channel(x, y, 1) - g) < 30 &&
           std::abs(image.Channel(x, y, 2) - b) < 30;
  };
  EXPECT_TRUE(is(50, 90, 255, 0, 0));       // bottom left
  EXPECT_TRUE(is(110, 90, 0, 255, 0));      // bottom right
  EXPECT_TRUE(is(50, 30, 0, 0, 255));       // top left
  EXPECT_TRUE(is(110, 30, 255, 255, 255));  // top right
}

/// Writes one label in every GUI pass.
class LabelWriter : public engine::Component {
 public:
  std::string text = "Nodes: 1000";

 protected:
  void OnGUI() override { engine::Gui::Label(engine::Rect(10, 10, 140, 30), text); }
};

TEST_F(UiModelTest, ImmediateModeLabelsAreDrawnAtEachGuiPass) {
  auto& writer = engine::GameObject::Create("Writer").AddComponent<LabelWriter>();
  // Counts near-white pixels inside the label's rectangle, x 10 to 150 and y 10 to 40.
  const auto lit = [](const frontend::Image& image) {
    int n = 0;
    for (int y = 10; y < 40; ++y) {
      for (int x = 10; x < 150; ++x) n += image.Channel(x, y, 0) > 240 && image.Channel(x, y, 2) > 240;
    }
    return n;
  };
  Frame();
  const int shown = lit(Picture());
  EXPECT_GT(shown, 40);
  writer.SetEnabled(false);
  Frame();
  // Compares with the first count instead of a fixed number. As shown is above 40, the limit is at
  // least 10 pixels.
  EXPECT_LT(lit(Picture()), shown / 4);
}

}  // namespace
}  // namespace frontend_test
