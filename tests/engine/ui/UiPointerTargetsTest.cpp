/*
 * Checks how objects are found by path, how a fraction of an object's rectangle becomes a screen
 * point, and whether a press at that point would reach the object. The last tests then run whole
 * input scripts through the runtime: the input module plays the events as the ticks advance, aims
 * them with the installed targets, and the buttons and slider react as they would to a real
 * pointer. The script's list of presses tells whether each one hit what it named.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiPointerTargets.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Vector2;

/// A panel of three buttons named "Cell" side by side (each 100 x 50 with a label), a slider, and
/// the runtime's input aimed at the UI as the runner does it.
struct CellsScene : ui_test::UiScene {
  CellsScene() {
    panel = &Element("Panel", {0, 0}, {400, 300});
    // Offsets of -120, 0 and 120 with a width of 100 leave gaps of 20 between the cells. They are
    // added before the slider, so they are the panel's children 0 to 2.
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& cell = Element("Cell", *panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                         {-120.0f + 120.0f * static_cast<float>(i), 50}, {100, 50});
      // Appends the cell's index, so the string holds both which buttons fired and in what order.
      // The listener keeps a pointer to this scene, which therefore must stay where it was built.
      cell.AddComponent<engine::Button>().onClick().AddListener([this, i] { clicks += std::to_string(i); });
      // The label fills the cell and would lie on top of it, so it is taken out of raycasts.
      Element("Label", cell, {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetComponent<engine::Image>()->SetRaycastTarget(false);
    }
    engine::GameObject& sliderObject = Element("Slider", *panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {200, 20});
    slider = &sliderObject.AddComponent<engine::Slider>();
    engine::UiPointerTargets::Install(rt);
  }
  // Takes the comma-separated events alone and wraps them in the document the parser expects. A
  // failed assertion here returns from this helper only; the calling test goes on.
  void Script(const std::string& events) {
    auto script = engine::ScriptedInput::Parse(R"({"events": [)" + events + "]}", "ui.input.json");
    ASSERT_TRUE(script.has_value());
    rt.Module<engine::InputModule>().SetScript(std::move(*script));
  }
  const engine::PointerTargets& targets() { return *rt.Module<engine::InputModule>().pointerTargets(); }

  engine::GameObject* panel = nullptr;
  engine::Slider* slider = nullptr;
  std::string clicks;
};

TEST(UiPointerTargets, PathsNameObjectsFromTheTopWithSiblingIndices) {
  CellsScene s;
  const engine::UiPointerTargets finder(s.rt);
  std::string problem;
  engine::GameObject* third = finder.Find("Canvas/Panel/Cell[2]", problem);
  ASSERT_NE(third, nullptr) << problem;
  EXPECT_EQ(third->transform().GetSiblingIndex(), 2);
  // A name without an index means the first object of that name.
  EXPECT_EQ(finder.Find("Canvas/Panel/Cell", problem), finder.Find("Canvas/Panel/Cell[0]", problem));
  EXPECT_NE(finder.Find("Canvas/Panel/Cell[1]/Label", problem), nullptr);

  struct Bad {
    const char* path;
    const char* problem;
  };
  // Cell[3] fails although the panel has a fourth child: that one is the slider, and the name has
  // to match too. Some entries hold just a part of the message, as the check looks for a
  // substring.
  const Bad bad[] = {
      {"Canvas/Panel/Cell[3]", "no object \"Cell[3]\" under \"Canvas/Panel\""},
      {"Canvas/Nope/Cell", "no object \"Nope\" under \"Canvas\""},
      {"Panel", "no object \"Panel\" at the top of the scene"},
      {"Canvas/Panel/Cell[x]", "\"Cell[x]\" is not a name or name[n]"},
      {"Canvas/Panel/Cell[-1]", "is not a name"},
      {"Canvas//Cell", "\"\" is not a name"},
  };
  for (const Bad& b : bad) {
    // Cleared so that a message left by the previous path cannot satisfy the check.
    problem.clear();
    EXPECT_EQ(finder.Find(b.path, problem), nullptr) << b.path;
    EXPECT_NE(problem.find(b.problem), std::string::npos) << b.path << ": " << problem;
  }
}

TEST(UiPointerTargets, PointsAreFractionsOfTheScreenRectangleAndCoversAreSeen) {
  CellsScene s;
  std::string problem;
  // The screen is 1280 x 720; the panel's centre is the screen's, cell 0 sits at (-120, 50) from it.
  const auto centre = s.targets().PointIn("Canvas/Panel/Cell[0]", {0.5f, 0.5f}, problem);
  ASSERT_TRUE(centre.has_value()) << problem;
  EXPECT_EQ(*centre, Vector2(640 - 120, 360 + 50));
  // Fraction (0, 1) is the left edge at the larger y: half the cell's 100 x 50 is added to its
  // centre offset, so x = 640 - 120 - 50 = 470 and y = 360 + 50 + 25 = 435.
  EXPECT_EQ(*s.targets().PointIn("Canvas/Panel/Cell[0]", {0, 1}, problem), Vector2(640 - 170, 360 + 75));
  EXPECT_TRUE(s.targets().Reaches("Canvas/Panel/Cell[0]", *centre));
  EXPECT_TRUE(s.targets().Reaches("Canvas/Panel/Cell[0]/Label", *centre)) << "the button holding it takes the press";
  EXPECT_FALSE(s.targets().Reaches("Canvas/Panel/Cell[1]", *centre));

  s.Element("Modal", {0, 0}, {1280, 720});  // a later sibling of the panel: on top of it
  EXPECT_FALSE(s.targets().Reaches("Canvas/Panel/Cell[0]", *centre));

  // Only the panel is switched off, yet the cell inside it counts as inactive as well.
  s.panel->SetActive(false);
  EXPECT_FALSE(s.targets().PointIn("Canvas/Panel/Cell[0]", {0.5f, 0.5f}, problem).has_value());
  EXPECT_NE(problem.find("inactive"), std::string::npos) << problem;
  // Made without the scene's helper, so it has a place in the hierarchy but no UI rectangle to
  // take a point from.
  engine::GameObject::Create("Plain");
  EXPECT_FALSE(s.targets().PointIn("Plain", {0.5f, 0.5f}, problem).has_value());
  EXPECT_NE(problem.find("no UI element"), std::string::npos) << problem;
}

TEST(UiPointerTargets, ScriptedClicksAndDragsWorkTheControlsWithNoFrontend) {
  CellsScene s;
  s.Script(R"({"t": 0.1, "click": "Canvas/Panel/Cell[2]"},
              {"t": 0.2, "click": "Canvas/Panel/Cell[0]", "at": [0.9, 0.1], "hold": 0.1},
              {"t": 0.5, "drag": "Canvas/Panel/Slider", "from": [0, 0.5], "to": [0.75, 0.5], "seconds": 0.2})");
  // Sixty ticks make one second, enough for the last event, which starts at 0.5 and drags for 0.2.
  for (int i = 0; i < 60; ++i) s.rt.Tick(1.0f / 60);
  // Cell 2 is clicked at 0.1 and cell 0 at 0.2, hence "20".
  EXPECT_EQ(s.clicks, "20");
  // The drag ends at three quarters of the slider's width, which on its default range 0..1 is
  // 0.75.
  EXPECT_NEAR(s.slider->value(), 0.75f, 1e-4f);
  const auto& presses = s.rt.Module<engine::InputModule>().script()->presses();
  ASSERT_EQ(presses.size(), 3u);
  EXPECT_TRUE(presses[0].hit && presses[1].hit && presses[2].hit);
}

TEST(UiPointerTargets, AClickOnACoveredButtonReachesTheCoverNotTheButton) {
  CellsScene s;
  // The cover has an image but no button, so it takes the press and nothing fires.
  s.Element("Modal", {0, 0}, {1280, 720});
  s.Script(R"({"t": 0, "click": "Canvas/Panel/Cell[1]"})");
  for (int i = 0; i < 3; ++i) s.rt.Tick(1.0f / 60);
  EXPECT_EQ(s.clicks, "");
  const auto& presses = s.rt.Module<engine::InputModule>().script()->presses();
  ASSERT_EQ(presses.size(), 1u);
  // The press is still made and listed; it is marked as no hit because the cover received it
  // instead of the named cell.
  EXPECT_FALSE(presses[0].hit);
}

}  // namespace
