#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/services/Application.h"
#include "engine/ui/Toggle.h"
#include "game/GameRegistration.h"
#include "game/menu/MapItem.h"
#include "game/menu/Menu.h"
#include "game/menu/SettingsManager.h"
#include "game/menu/SettingsWindow.h"
#include "tests/support/TempDir.h"

namespace {

/// The shipped boot and menu scenes on a fresh data folder.
class ShippedMenu : public testing::Test {
 protected:
  ShippedMenu() {
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    runtime = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = data.path()});
    RegisterGameLoaders(engine::ContentModule::Install(*runtime, registry));
  }
  ~ShippedMenu() override { runtime.reset(); }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime->Tick(1.0f / 60.0f);
  }

  testing_support::TempDir data;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(ShippedMenu, BootLoadsTheMenuWhosePanelsShowTheFirstRunSettings) {
  engine::LogCapture log;
  runtime->LoadSceneNow(0);
  Tick(2);
  EXPECT_EQ(runtime->activeScene().name, "menu");
  ASSERT_NE(SettingsManager::Instance(), nullptr);
  EXPECT_EQ(engine::Screen::width(), 960);
  Tick(30);
  const Menu* menu = engine::FindObjectOfType<Menu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->currentActivePanel, 0);
  const SettingsWindow* settings = engine::FindObjectOfType<SettingsWindow>();
  ASSERT_NE(settings, nullptr);
  for (const auto* group : {&settings->ScreenToggles, &settings->GraphToggles, &settings->FPSToggles,
                            &settings->volumeProfileToggles}) {
    ASSERT_GE(group->size(), 2u);
    EXPECT_TRUE((*group)[1]->isOn());
    EXPECT_EQ(SettingsWindow::ChosenIndex(*group), 1);
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ScreenRes"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FPS"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Graph"), 1);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);  // "Shadows" 1: the graphics panel's level 1
  EXPECT_EQ(engine::FindObjectsOfType<MapItem>().size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
