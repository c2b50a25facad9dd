#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menu/GameManager.h"
#include "game/menu/Menu.h"
#include "tests/game/menu/MenuWorld.h"

namespace {

/// A menu of five panels, each hidden and gated (alpha 0, not interactable, not blocking), run at
/// frames of 1/64 s so that elapsed times add up exactly: a fade-out takes 13 steps (0.203 s), a
/// fade-in 20 (0.3125 s) and one more frame for its last wait.
class MenuPanels : public testing::Test {
 protected:
  MenuPanels() {
    world.frame = 1.0f / 64.0f;
    for (int i = 0; i < 5; ++i) {
      auto& group = world.Create("Panel" + std::to_string(i)).AddComponent<engine::CanvasGroup>();
      group.SetAlpha(0.0f);
      group.SetInteractable(false);
      group.SetBlocksRaycasts(false);
      groups.push_back(&group);
    }
    menu = &world.Create("Menu").AddComponent<Menu>();
    for (engine::CanvasGroup* g : groups) menu->panels.push_back(MenuItem{g});
    menu->levelsFreeGame_Name = {"level", "menu"};
  }

  /// Frames until `currentActivePanel` reads `panel` (at most 120).
  int FramesUntilActive(int panel) {
    int frames = 0;
    while (menu->currentActivePanel != panel && frames < 120) {
      world.Tick();
      ++frames;
    }
    return frames;
  }

  menu_test::MenuWorld world;
  std::vector<engine::CanvasGroup*> groups;
  Menu* menu = nullptr;
};

TEST_F(MenuPanels, FirstStartFadesPanelZeroInOverAThirdOfASecond) {
  std::vector<float> alphas;
  for (int frame = 0; frame < 40 && menu->currentActivePanel == -1; ++frame) {
    world.Tick();
    alphas.push_back(groups[0]->alpha());
    if (menu->currentActivePanel == -1) {
      EXPECT_FALSE(groups[0]->interactable());
    }
  }
  // Frame k (1-based) sets (k/64 s) / 0.3 s; the 20th passes 0.3 s (alpha 1), and the fade ends
  // after its wait, in the 21st.
  ASSERT_EQ(alphas.size(), 21u);
  EXPECT_NEAR(alphas[0], (1.0f / 64.0f) / 0.3f, 1e-5f);
  EXPECT_NEAR(alphas[9], (10.0f / 64.0f) / 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(alphas[19], 1.0f);
  EXPECT_EQ(menu->currentActivePanel, 0);
  EXPECT_FLOAT_EQ(groups[0]->alpha(), 1.0f);
  EXPECT_TRUE(groups[0]->interactable());
  EXPECT_TRUE(groups[0]->blocksRaycasts());
}

TEST_F(MenuPanels, SwitchingFadesTheOldPanelOutThenTheNewOneIn) {
  FramesUntilActive(0);
  menu->OpenPanel(0);  // already active: nothing starts
  menu->OpenPanel(2);
  EXPECT_FALSE(groups[0]->interactable());  // at once
  EXPECT_FALSE(groups[0]->blocksRaycasts());
  // The first fade-out step ran at the call; 12 more, then 20 fade-in steps and the last wait.
  EXPECT_EQ(FramesUntilActive(2), 12 + 21);
  EXPECT_FLOAT_EQ(groups[0]->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(groups[2]->alpha(), 1.0f);
}

TEST_F(MenuPanels, AnInvalidPanelFadesTheCurrentOneOutAndKeepsItsNumber) {
  FramesUntilActive(0);
  engine::LogCapture log;
  menu->OpenPanel(7);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no panel 7"), 1u);
  world.Tick(11);
  EXPECT_NEAR(groups[0]->alpha(), 1.0f - (12.0f / 64.0f) / 0.2f, 1e-5f);
  world.Tick(2);
  EXPECT_FLOAT_EQ(groups[0]->alpha(), 0.0f);
  EXPECT_FALSE(groups[0]->interactable());
  world.Tick(30);
  EXPECT_EQ(menu->currentActivePanel, 0);
  EXPECT_FLOAT_EQ(groups[0]->alpha(), 0.0f);
}

TEST_F(MenuPanels, FadesStartedDuringAFadeRunSideBySide) {
  world.Tick(5);
  menu->OpenPanel(0);                   // panel 0 is still fading in: a second fade-in of panel 0 starts
  EXPECT_EQ(FramesUntilActive(0), 16);  // the first fade ends in its 21st frame
  world.Tick();
  EXPECT_LT(groups[0]->alpha(), 1.0f);  // the second one is still fading panel 0 in
  world.Tick(4);
  EXPECT_FLOAT_EQ(groups[0]->alpha(), 1.0f);

  menu->OpenPanel(1);
  world.Tick(3);
  menu->OpenPanel(3);  // both fade panel 0 out, then each fades its own panel in
  EXPECT_EQ(FramesUntilActive(1), 30);
  EXPECT_EQ(FramesUntilActive(3), 3);
  EXPECT_FLOAT_EQ(groups[1]->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(groups[3]->alpha(), 1.0f);
}

TEST_F(MenuPanels, FadesRunOnScaledTime) {
  engine::Time::SetTimeScale(0.5f);
  EXPECT_EQ(FramesUntilActive(0), 40);  // 1/128 s a step: 0.3 s after 39 steps, then the wait
  engine::Time::SetTimeScale(0.0f);
  menu->OpenPanel(1);
  world.Tick();
  const float alpha = groups[0]->alpha();
  world.Tick(100);
  EXPECT_EQ(menu->currentActivePanel, 0);
  EXPECT_FLOAT_EQ(groups[0]->alpha(), alpha);  // a fade at time scale 0 never advances
  EXPECT_FLOAT_EQ(groups[1]->alpha(), 0.0f);
}

TEST_F(MenuPanels, LevelsLoadByNameAndOtherIndicesLoadNothing) {
  world.Tick();
  menu->OpenLevel(5);
  menu->OpenLevel(-1);
  world.Tick();
  EXPECT_EQ(world.runtime().activeScene().buildIndex, -1);
  menu->OpenLevel(0);
  world.Tick();
  EXPECT_EQ(world.runtime().activeScene().name, "level");
}

TEST(BootObject, KeepsItselfSetsSixtyFramesAndLoadsTheMenu) {
  menu_test::MenuWorld world;
  world.runtime().LoadSceneNow(0);
  engine::GameObject& boot = world.Create("GameManager");
  boot.AddComponent<GameManager>();
  EXPECT_EQ(engine::Screen::targetFrameRate(), 60);
  world.Tick();
  EXPECT_EQ(world.runtime().activeScene().buildIndex, 1);
  EXPECT_NE(engine::FindObjectOfType<GameManager>(), nullptr);
}

}  // namespace
