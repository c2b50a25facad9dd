/*
 * Drives the settings panel through its controls, as a player would. A changed toggle or slider
 * fires its listener, which notes a name in `calls` and runs the panel's handler; that handler
 * changes the engine and the preferences only if a SettingsManager exists. Tests with a service
 * create it and tick once before Build, so that its first-run values are stored by the time the
 * panel starts, in the next Tick, and restores its controls from them.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/services/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/menu/SettingsManager.h"
#include "game/menu/SettingsWindow.h"
#include "tests/game/menu/MenuWorld.h"

namespace {

using engine::PlayerPrefs;

/// A settings panel whose controls are bound as the menu scene binds them, each binding also
/// recording its handler's name in `calls`.
class SettingsPanel : public testing::Test {
 protected:
  // The listener looks up `window` when it fires, not when it is bound, so Build must assign
  // `window` before a toggle changes. Nothing here links the toggles of one row: switching one on
  // leaves the others as they are.
  SettingsWindow::Toggles Toggles(const std::string& name, int count, void (SettingsWindow::*handler)()) {
    SettingsWindow::Toggles toggles;
    for (int i = 0; i < count; ++i) {
      auto& toggle = world.Create(fmt::format("{}{}", name, i)).AddComponent<engine::Toggle>();
      // A new toggle is on, as the untouched shadows toggle in Build shows. Starting these off
      // makes the panel's later switching on a real change, which is what fires the listener.
      toggle.SetIsOnWithoutNotify(false);
      toggle.onValueChanged().AddListener([this, name, handler](bool) {
        calls.push_back(name);
        std::invoke(handler, *window);
      });
      toggles.emplace_back(&toggle);
    }
    return toggles;
  }

  SettingsWindow& Build() {
    window = &world.Create("Settings").AddComponent<SettingsWindow>();
    window->ScreenToggles = Toggles("Screen", 3, &SettingsWindow::SetResolution);
    window->GraphToggles = Toggles("Graph", 3, &SettingsWindow::SetQuality);
    window->mapOjectToggles = Toggles("MapObj", 2, &SettingsWindow::SetMapQuality);
    window->FPSToggles = Toggles("FPS", 3, &SettingsWindow::SetFPS);
    window->LanguageToggles = Toggles("Language", 7, &SettingsWindow::SetLanguage);
    window->volumeProfileToggles = Toggles("Profile", 2, &SettingsWindow::SetVolumeProfile);
    window->controlType = Toggles("Control", 2, &SettingsWindow::SetControll);
    auto& music = world.Create("Music").AddComponent<engine::Slider>();
    music.onValueChanged().AddListener([this](float v) {
      calls.push_back("Music");
      window->SetSoundVolume(v);
    });
    auto& sensitivity = world.Create("Sensitivity").AddComponent<engine::Slider>();
    // The slider's range has to hold the 10 that the panel sets when no sensitivity is stored.
    sensitivity.SetMaxValue(20.0f);
    sensitivity.onValueChanged().AddListener([this](float) {
      calls.push_back("Sensitivity");
      window->OnSensitivitySliderChanged();
    });
    auto& shadows = world.Create("Shadows").AddComponent<engine::Toggle>();
    shadows.onValueChanged().AddListener([this](bool) {
      calls.push_back("Shadows");
      window->SetShadows();
    });
    auto& bloom = world.Create("Bloom").AddComponent<engine::Toggle>();
    bloom.SetIsOnWithoutNotify(false);
    bloom.onValueChanged().AddListener([this](bool) {
      calls.push_back("Bloom");
      window->SetBloom();
    });
    // The controls must be assigned before the next Tick, because the panel's start uses them to
    // restore the stored choices.
    window->musicVolume = &music;
    window->sensitivitySlider = &sensitivity;
    window->shadowsToggle = &shadows;
    window->bloomToggle = &bloom;
    return *window;
  }

  engine::PreferenceStore Stored() const {
    return engine::PreferenceStore(world.data() / "preferences.json");
  }

  menu_test::MenuWorld world;
  SettingsWindow* window = nullptr;
  std::vector<std::string> calls;
};

// Toggles 1 and 2 begin on, and the later one wins, so the answer goes from 2 to 1 to 0 as they
// are switched off. A result of 0 can thus mean that the first toggle is on, that none is, or that
// the list is empty.
TEST(ToggleGroupChoice, LastToggleOnInListOrderElseZero) {
  menu_test::MenuWorld world;
  SettingsWindow::Toggles toggles;
  for (int i = 0; i < 4; ++i) {
    auto& t = world.Create(fmt::format("T{}", i)).AddComponent<engine::Toggle>();
    t.SetIsOnWithoutNotify(i == 1 || i == 2);
    toggles.emplace_back(&t);
  }
  EXPECT_EQ(SettingsWindow::ChosenIndex(toggles), 2);
  toggles[2]->SetIsOnWithoutNotify(false);
  EXPECT_EQ(SettingsWindow::ChosenIndex(toggles), 1);
  toggles[1]->SetIsOnWithoutNotify(false);
  EXPECT_EQ(SettingsWindow::ChosenIndex(toggles), 0);
  EXPECT_EQ(SettingsWindow::ChosenIndex({}), 0);
}

TEST_F(SettingsPanel, RestoresInItsOrderFiringTheBoundHandlersAndSkipsIndicesOutsideTheArrays) {
  world.Create("Services").AddComponent<SettingsManager>();
  world.Tick();  // the service's first run: ScreenRes, mapObj, Graph, FPS 1, Language 0, Bloom 0, Shadows 1
  // These are set after the service has started, so the service itself does not apply them. Only
  // the panel's restore, through the bound handlers, can bring them to the engine.
  PlayerPrefs::SetInt("ScreenRes", 0);
  PlayerPrefs::SetInt("Graph", 2);
  PlayerPrefs::SetInt("FPS", 2);
  PlayerPrefs::SetInt("Language", 9);  // outside the seven language toggles
  PlayerPrefs::SetFloat("soundVolume", 0.25f);
  PlayerPrefs::SetInt("control", 1);
  Build();
  engine::LogCapture log;
  world.Tick();

  // A name appears once for each control that really changed. Graph turns on toggle 2, MapObj
  // toggle 1 from the first-run value, and Sensitivity moves to 10 without a stored key. Language
  // is missing because index 9 has no toggle to switch on.
  const std::vector<std::string> order = {"Screen", "Graph",       "MapObj", "FPS",
                                          "Music",  "Sensitivity", "Control"};
  EXPECT_EQ(calls, order);  // "Shadows" was already on, "Bloom" stays off, no profile key (no profiles)
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"Language\" = 9"), 1u);
  // 640 is half of 1280, not of the 960 that the service's own start had set, so repeated restores
  // do not shrink the screen step by step.
  EXPECT_EQ(engine::Screen::width(), 640);  // half of the screen the service captured at its start
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(engine::Screen::targetFrameRate(), 120);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
  EXPECT_FLOAT_EQ(window->sensitivitySlider->value(), 10.0f);
  EXPECT_TRUE(window->ScreenToggles[0]->isOn());
  // A skipped index leaves its row untouched rather than falling back to the first toggle.
  EXPECT_FALSE(window->LanguageToggles[0]->isOn());
  const engine::PreferenceStore stored = Stored();
  EXPECT_EQ(stored.GetInt("ScreenRes"), 0);
  EXPECT_EQ(stored.GetInt("control"), 1);
  // Control comes after Sensitivity in the order above, and its save takes the waiting 10 to the
  // file with it.
  EXPECT_FLOAT_EQ(stored.GetFloat("SensitivitySetting"), 10.0f);  // flushed by a later writer
}

TEST_F(SettingsPanel, ShadowToggleStoresAndGivesOneLightOfTheSceneItsShadows) {
  // This service is given no shadowLight, so changes to the light below come from the panel, which
  // finds the scene's light itself.
  world.Create("Services").AddComponent<SettingsManager>();
  auto& light = world.Create("Sun").AddComponent<engine::Light>();
  world.Tick();
  Build();
  world.Tick();
  EXPECT_EQ(light.shadows(), engine::LightShadows::Soft);  // the light step of the panel's start
  window->shadowsToggle->SetIsOn(false);
  EXPECT_EQ(light.shadows(), engine::LightShadows::None);
  // The default of -1 keeps a missing key apart from a stored 0.
  EXPECT_EQ(Stored().GetInt("Shadows", -1), 0);
}

// Even the control and sensitivity keys, which the panel's own handlers write, stay missing
// without a service. The width of 1280 and the rate of -1 are the values the runtime started with.
TEST_F(SettingsPanel, WithoutAServiceTheHandlersChangeNothing) {
  Build();
  world.Tick();
  window->ScreenToggles[0]->SetIsOn(true);
  window->FPSToggles[2]->SetIsOn(true);
  window->controlType[1]->SetIsOn(true);
  window->sensitivitySlider->SetValue(3.0f);
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::targetFrameRate(), -1);
  EXPECT_FALSE(PlayerPrefs::HasKey("ScreenRes"));
  EXPECT_FALSE(PlayerPrefs::HasKey("control"));
  EXPECT_FALSE(PlayerPrefs::HasKey("SensitivitySetting"));
}

TEST_F(SettingsPanel, SensitivityIsWrittenWithoutAFlush) {
  world.Create("Services").AddComponent<SettingsManager>();
  world.Tick();
  Build();
  world.Tick();
  window->sensitivitySlider->SetValue(4.0f);
  // The handler sets the value in memory only, which spares a file write for each movement of the
  // slider. Until something else saves, the file lacks it.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SensitivitySetting"), 4.0f);
  EXPECT_FALSE(Stored().HasKey("SensitivitySetting"));  // the panel's restore wrote 10 unflushed too
  window->controlType[1]->SetIsOn(true);                // the next flush by any writer stores it
  EXPECT_FLOAT_EQ(Stored().GetFloat("SensitivitySetting"), 4.0f);
}

}  // namespace
