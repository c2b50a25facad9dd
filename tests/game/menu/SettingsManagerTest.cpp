/*
 * Checks the settings service at two levels: its static tables as plain functions, and a running
 * service beside a volume, a light and profiles. Preferences a test wants the service to find are
 * set before Build and the Tick after it, because that start reads them and applies or stores each
 * choice. Results are read from the engine's own state, from PlayerPrefs for values in memory, and
 * through Stored for what reached the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/render/Bloom.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/services/Application.h"
#include "game/menu/SettingsManager.h"
#include "tests/game/menu/MenuWorld.h"

namespace {

using engine::PlayerPrefs;
using engine::SystemLanguage;

// Choices 0, 1 and 2 take a half, three quarters and the whole of the screen, and fractions are
// dropped: 1081 * 3/4 = 810.75 gives 810, and 1081 / 2 = 540.5 gives 540. Another choice gives no
// size at all, so a caller must handle the empty result.
TEST(SettingsTables, ScreenSizeChoices) {
  struct Case {
    int a;
    glm::vec2 screen;
    std::optional<glm::ivec2> expected;
  };
  const std::vector<Case> cases = {
      {1, {2400, 1080}, glm::ivec2(1800, 810)},  {1, {2400, 1081}, glm::ivec2(1800, 810)},
      {1, {1280, 720}, glm::ivec2(960, 540)},    {0, {2400, 1081}, glm::ivec2(1200, 540)},
      {2, {2400, 1080}, glm::ivec2(2400, 1080)}, {3, {2400, 1080}, std::nullopt},
      {-1, {2400, 1080}, std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsManager::ResolutionFor(c.a, c.screen), c.expected) << c.a << " " << c.screen.y;
  }
}

TEST(SettingsTables, FrameRateAndLanguage) {
  // Unlike the screen table, this one has an answer for a choice outside 0 to 2: it falls back to
  // 30, the same rate as choice 0.
  const std::vector<std::pair<int, int>> rates = {{0, 30}, {1, 60}, {2, 120}, {3, 30}, {-5, 30}};
  for (const auto& [choice, fps] : rates) EXPECT_EQ(SettingsManager::FrameRateFor(choice), fps) << choice;
  // Belarusian shares index 1 with Russian. A language without an entry of its own, such as
  // Ukrainian here, gets 0, the index of English.
  const std::vector<std::pair<SystemLanguage, int>> languages = {
      {SystemLanguage::English, 0}, {SystemLanguage::Belarusian, 1}, {SystemLanguage::Russian, 1},
      {SystemLanguage::French, 2},  {SystemLanguage::German, 3},     {SystemLanguage::Italian, 4},
      {SystemLanguage::Turkish, 5}, {SystemLanguage::Spanish, 6},    {SystemLanguage::Ukrainian, 0},
      {SystemLanguage::Unknown, 0}};
  for (const auto& [language, index] : languages)
    EXPECT_EQ(SettingsManager::LanguageIndex(language), index) << engine::ToString(language);
}

/// A boot scene's service: `profiles` post-processing profiles with a Bloom each, the global
/// volume and a shadow light with hard shadows.
class SettingsService : public testing::Test {
 protected:
  // The service's globalVolume is not assigned here, yet the tests expect the chosen profile to
  // arrive in `volume`, so the service has to find it by itself. After a Reopen, `volume` and
  // `light` still point into the old runtime until this runs again.
  SettingsManager& Build(int profiles = 2) {
    engine::GameObject& volumeObject = world.Create("Volume");
    volume = &volumeObject.AddComponent<engine::Volume>();
    light = &world.Create("Sun").AddComponent<engine::Light>();
    engine::GameObject& object = world.Create("Services");
    SettingsManager& service = object.AddComponent<SettingsManager>();
    // Some tests build more than once on one fixture. Without this the list would keep the earlier
    // profiles, and its length would no longer match `profiles`.
    profileList.clear();
    for (int i = 0; i < profiles; ++i) {
      auto profile = engine::VolumeProfile::Create("Profile" + std::to_string(i));
      profile->Add<engine::Bloom>();
      profileList.push_back(profile);
    }
    service.globalVolumeProfiles = profileList;
    service.shadowLight = light;
    service.typeShadows = engine::LightShadows::Hard;
    return service;
  }

  /// What a fresh read of the preference file holds.
  engine::PreferenceStore Stored() const {
    // Parsing the file again, rather than asking PlayerPrefs, tells a value that was saved from
    // one that is only set in memory.
    return engine::PreferenceStore(world.data() / "preferences.json");
  }

  menu_test::MenuWorld world;
  engine::Volume* volume = nullptr;
  engine::Light* light = nullptr;
  std::vector<std::shared_ptr<engine::VolumeProfile>> profileList;
};

TEST_F(SettingsService, FirstRunAppliesAndStoresEveryFirstRunValue) {
  // The language has to be in place before the service's first start, which turns it into a stored
  // index: German gives 3.
  world.SetSystemLanguage(SystemLanguage::German);
  SettingsManager& service = Build();
  world.Tick();

  EXPECT_EQ(SettingsManager::Instance(), &service);
  // The rectangle holds the screen as it was before the service resized it. First-run choice 1
  // then takes three quarters of it: 1280 by 720 becomes 960 by 540.
  EXPECT_EQ(service.screenRect, glm::vec2(1280, 720));
  EXPECT_EQ(engine::Screen::width(), 960);
  EXPECT_EQ(engine::Screen::height(), 540);
  EXPECT_TRUE(engine::Screen::fullScreen());
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(engine::Screen::targetFrameRate(), 60);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_EQ(volume->profile(), profileList[1]);
  EXPECT_FALSE(profileList[1]->Get<engine::Bloom>()->active());
  EXPECT_EQ(light->shadows(), engine::LightShadows::Hard);

  const engine::PreferenceStore stored = Stored();  // flushed to the file
  const std::vector<std::pair<const char*, int>> ints = {
      {"ScreenRes", 1}, {"mapObj", 1},        {"Graph", 1}, {"FPS", 1},
      {"Language", 3},  {"VolumeProfile", 1}, {"Bloom", 0}, {"Shadows", 1}};
  // The default of -100 is no value the service would store, so a key that was never written fails
  // here instead of passing as a 0.
  for (const auto& [key, value] : ints) EXPECT_EQ(stored.GetInt(key, -100), value) << key;
  EXPECT_FLOAT_EQ(stored.GetFloat("soundVolume", -1.0f), 1.0f);
}

TEST_F(SettingsService, StoredValuesApplyWithoutBeingRewrittenAndBadIndicesApplyNothing) {
  // Each value differs from its first-run counterpart, so a service that ignored the stored keys
  // and applied its defaults would fail the checks below.
  PlayerPrefs::SetInt("ScreenRes", 0);
  PlayerPrefs::SetInt("Graph", 0);
  PlayerPrefs::SetInt("FPS", 2);
  PlayerPrefs::SetInt("VolumeProfile", 0);
  PlayerPrefs::SetInt("Bloom", 1);
  PlayerPrefs::SetInt("Shadows", 0);
  PlayerPrefs::SetInt("Language", 6);
  Build();
  world.Tick();
  EXPECT_EQ(engine::Screen::width(), 640);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(engine::Screen::targetFrameRate(), 120);
  EXPECT_EQ(volume->profile(), profileList[0]);
  EXPECT_TRUE(profileList[0]->Get<engine::Bloom>()->active());
  EXPECT_EQ(light->shadows(), engine::LightShadows::None);
  EXPECT_EQ(PlayerPrefs::GetInt("Language"), 6);

  // Out-of-range stored values: nothing applied, never an index out of range; the stored choice kept.
  world.Reopen();
  PlayerPrefs::SetInt("ScreenRes", 4);
  PlayerPrefs::SetInt("Graph", 9);
  PlayerPrefs::SetInt("FPS", 3);
  PlayerPrefs::SetInt("VolumeProfile", 5);
  engine::LogCapture log;
  Build();
  world.Tick();
  // A new runtime starts 1280 wide again, so this width shows that screen choice 4 resized
  // nothing; the 640 of the first half did not carry over.
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);  // the engine's default level
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);       // the quality level refused
  // The frame rate still gets a value here, because its table answers 3 with the fallback of 30.
  // The stored 3 stays as it was.
  EXPECT_EQ(engine::Screen::targetFrameRate(), 30);
  EXPECT_EQ(volume->profile(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("ScreenRes"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("FPS"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("VolumeProfile"), 5);
}

// The first-run profile choice is 1, and a list of one profile has only index 0. The choice is
// therefore neither applied nor stored, while the bloom key is written even though no profile is
// in use.
TEST_F(SettingsService, OneProfileLeavesTheProfileKeyMissing) {
  Build(1);
  world.Tick();
  EXPECT_FALSE(PlayerPrefs::HasKey("VolumeProfile"));
  EXPECT_EQ(volume->profile(), nullptr);
  EXPECT_TRUE(PlayerPrefs::HasKey("Bloom"));
}

TEST_F(SettingsService, SoundVolumeIsAppliedAndWrittenBackClampedAtEveryStart) {
  const float inf = std::numeric_limits<float>::infinity();
  // Values are held between 0 and 1, the infinities landing on the nearer end. NaN needs a rule of
  // its own, since it compares false with both limits and would pass through an ordinary clamp; it
  // becomes full volume.
  const std::vector<std::pair<float, float>> cases = {{0.3f, 0.3f},          {7.0f, 1.0f}, {-2.0f, 0.0f},
                                                      {std::nanf(""), 1.0f}, {inf, 1.0f},  {-inf, 0.0f}};
  for (const auto& [stored, applied] : cases) {
    world.Reopen();
    PlayerPrefs::SetFloat("soundVolume", stored);
    // The raw value is put into the file first, so finding the clamped one there afterwards proves
    // that the service wrote it back.
    PlayerPrefs::Save();
    Build();
    world.Tick();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), applied) << stored;
    EXPECT_FLOAT_EQ(Stored().GetFloat("soundVolume", -1.0f), applied) << stored;
  }
}

TEST_F(SettingsService, SettersStoreOnlyWhenAskedAndAScreenChoiceOutsideTheTableIsStillStored) {
  SettingsManager& service = Build();
  world.Tick();
  // Sizes are worked out from this rectangle and not from the current screen, which is 960 wide by
  // now. Choice 1 below therefore gives 2400 * 3/4 = 1800 and 1080 * 3/4 = 810.
  service.screenRect = glm::vec2(2400, 1080);
  service.SetResolution(3, true);
  EXPECT_EQ(engine::Screen::width(), 960);  // unchanged
  EXPECT_EQ(Stored().GetInt("ScreenRes"), 3);
  service.SetResolution(1, false);
  EXPECT_EQ(engine::Screen::width(), 1800);
  EXPECT_EQ(engine::Screen::height(), 810);
  // The second argument decides about storing: choice 1 was applied with false, so the 3 from the
  // earlier call is still in the file.
  EXPECT_EQ(Stored().GetInt("ScreenRes"), 3);

  service.SetFPS(0, true);
  EXPECT_EQ(engine::Screen::targetFrameRate(), 30);
  EXPECT_EQ(Stored().GetInt("FPS"), 0);
  service.SetBloom(true, false);
  EXPECT_TRUE(profileList[1]->Get<engine::Bloom>()->active());
  EXPECT_EQ(Stored().GetInt("Bloom"), 0);

  // No volume: the bloom and profile keys are still stored; no light: the shadow key too.
  volume->SetEnabled(false);
  service.globalVolume.reset();
  service.shadowLight.reset();
  service.SetBloom(true, true);
  service.SetVolumeProfile(0, true);
  service.SetVolumeProfile(2, true);  // outside the list: nothing stored
  service.SetShadows(false, true);
  const engine::PreferenceStore stored = Stored();
  EXPECT_EQ(stored.GetInt("Bloom"), 1);
  // This 0 comes from the call with a valid index. A profile number outside the list leaves the
  // key alone, whereas a screen choice outside its table is stored.
  EXPECT_EQ(stored.GetInt("VolumeProfile"), 0);
  EXPECT_EQ(stored.GetInt("Shadows"), 0);
}

TEST_F(SettingsService, EveryInstanceSurvivesLoadsAndOnlyTheFirstIsTheInstance) {
  SettingsManager& first = Build();
  world.Tick();
  // The load is only requested here and happens in the Tick that follows, so each request needs
  // its own Tick before the results are checked.
  world.runtime().RequestLoadScene(1);
  world.Tick();
  SettingsManager& second = world.Create("Services2").AddComponent<SettingsManager>();
  world.Tick();
  world.runtime().RequestLoadScene(2);
  world.Tick();
  EXPECT_EQ(SettingsManager::Instance(), &first);
  // A later service is not destroyed as a duplicate. Both objects live through the scene changes,
  // and Instance keeps answering with the first.
  EXPECT_EQ(engine::FindObjectsOfType<SettingsManager>().size(), 2u);
  EXPECT_EQ(second.screenRect, glm::vec2(960, 540));  // captured after the first applied 3/4
}

}  // namespace
