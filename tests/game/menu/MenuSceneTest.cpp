/*
 * Plays through the shipped boot, menu and drive scenes in a full runtime on an empty data folder.
 * One test checks the settings a first run shows and stores; the other picks a map, opens a level
 * and reads the runtime's report to see which map was used. Frames are advanced by hand, because
 * scene changes requested by the game complete during ticks. Objects found in one scene must be
 * looked up again after the next load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentBundleWriter.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/services/Application.h"
#include "engine/ui/Toggle.h"
#include "game/GameRegistration.h"
#include "game/gameplay/QB_GameManager.h"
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
  // Ends the runtime before the members are destroyed, while the registry and the temporary folder
  // it uses are still there.
  ~ShippedMenu() override { runtime.reset(); }

  // Fixed steps make the timing independent of the machine: 30 frames are half a second of game
  // time.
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
  // Scene 0 is the boot scene, which moves on to the menu by itself; two frames are enough for
  // that.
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
    // Guards the access to index 1 below: a group with fewer than two toggles ends the test here.
    ASSERT_GE(group->size(), 2u);
    EXPECT_TRUE((*group)[1]->isOn());
    EXPECT_EQ(SettingsWindow::ChosenIndex(*group), 1);
  }
  // The stored numbers are the same index 1 that the toggle groups show.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ScreenRes"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FPS"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Graph"), 1);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);  // "Shadows" 1: the graphics panel's level 1
  // The data folder is new and holds no mods, so the single button is the shipped test track.
  EXPECT_EQ(engine::FindObjectsOfType<MapItem>().size(), 1u);
  // The capture was opened before the boot scene loaded, so a warning from boot or menu fails the
  // test as well.
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace

namespace {

/// A mod folder whose map is a single named ground box.
void WriteMod(const std::filesystem::path& data, const std::string& folder, const std::string& name) {
  const std::filesystem::path mod = data / "Mods" / folder;
  std::filesystem::create_directories(mod / "AssetBundles" / "StandaloneWindows");
  std::ofstream(mod / "mod.xml") << "<mod><info><modName>" + name + "</modName></info></mod>";
  engine::ContentBundleWriter writer;
  // The box is 1 high and centred at y -0.5, which puts its upper face at 0. Its object name,
  // ModMap, differs from the mod's shown name so that the test can tell the two apart.
  writer.AddObject(
      "MapPrefab", "MapPrefab.template.json",
      R"({"objects": [{"name": "ModMap", "components": [{"type": "BoxCollider", "size": [200, 1, 200]}],
                       "position": [0, -0.5, 0]}]})");
  std::ofstream(mod / "AssetBundles" / "StandaloneWindows" / "mod.velmo3d", std::ios::binary)
      << writer.WriteToMemory().value();
}

TEST_F(ShippedMenu, AMapButtonThenALevelButtonDrivesOnThatMap) {
  // Written before the first scene load, so that the mod is on disk when the menu builds its list.
  WriteMod(data.path(), "Ridge", "Ridge Run");
  runtime->LoadSceneNow(0);
  Tick(40);
  std::vector<MapItem*> buttons = engine::FindObjectsOfType<MapItem>();
  ASSERT_EQ(buttons.size(), 2u);  // the test track, then the mod
  EXPECT_EQ(buttons[1]->gameObject().name(), "Ridge Run");
  buttons[1]->SetMap();
  Tick(40);
  EXPECT_EQ(runtime->activeScene().name, "menu");
  // Searched for only now, because the map button loaded the menu again and objects of the earlier
  // scene are gone.
  Menu* menu = engine::FindObjectOfType<Menu>();
  ASSERT_NE(menu, nullptr);
  menu->OpenLevel(0);
  Tick(3);
  EXPECT_EQ(runtime->activeScene().name, "drive");
  const Norvane::QB_GameManager* game = engine::FindObjectOfType<Norvane::QB_GameManager>();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->mapOrigin.get(), nullptr);
  // The map's origin is the root object from the mod's bundle, whereas the report below uses the
  // name from mod.xml, Ridge Run.
  EXPECT_EQ(game->mapOrigin->gameObject().name(), "ModMap");
  nlohmann::json report;
  runtime->WriteReport(report);
  EXPECT_EQ(report["map"]["name"], "Ridge Run");
  EXPECT_EQ(report["map"]["chosen"], true);

  // Back to the menu; the test track's button, then the level again.
  engine::FindObjectOfType<Norvane::QB_GameManager>()->Menu();
  Tick(40);
  EXPECT_EQ(runtime->activeScene().name, "menu");
  // Buttons come in list order, so 0 is the test track. Pressing it replaces the mod chosen
  // earlier, as the second report shows.
  engine::FindObjectsOfType<MapItem>()[0]->SetMap();
  Tick(40);
  engine::FindObjectOfType<Menu>()->OpenLevel(0);
  Tick(3);
  // Emptied first, so that an entry left from the first report cannot satisfy the check below.
  report = nlohmann::json();
  runtime->WriteReport(report);
  // For the test track the report gives the name of the scene, drive, where a mod would give its
  // own.
  EXPECT_EQ(report["map"]["name"], "drive");
}

}  // namespace
