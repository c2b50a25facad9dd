/*
 * Drives the advert client by hand-ticked frames and checks its loads, shows, events, counters and
 * settings files. The fixture subscribes to the client's events and appends a short text for each,
 * so a test can compare both content and order. A test calls Initialize, runs long enough for the
 * loads to finish, often clears the list, then shows an advert and runs on. The settings tests
 * need no runtime: they write JSON into temporary folders and call AdMediationSettings::Load
 * directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Button.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AdMediationModule;
using engine::AdMediationSettings;
using engine::AdType;

// Creates the parent folders first, because an ofstream does not create them and would fail
// without a message.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

/// A runtime whose advert client loads in 0.5 s, closes interstitials after 2 s and pays rewarded
/// videos after 3 s; the events it raised, in order.
struct AdFixture : ::testing::Test {
  // Declaration order matters: members are built from top to bottom, so both folders exist before
  // rt takes their paths, and they are removed after rt is gone.
  testing_support::TempDir content;
  testing_support::TempDir data;
  engine::Runtime rt{engine::RuntimeOptions{content.path(), data.path()}};
  AdMediationModule& client = rt.Module<AdMediationModule>();
  std::vector<std::string> events;

  AdFixture() {
    // Members are built before this body runs, so the settings file appears after the runtime and
    // the client exist. These times therefore count only if the client reads the file later than
    // its own creation.
    WriteText(content / "config/ads.json",
              R"({"loadSeconds": 0.5, "interstitialSeconds": 2, "rewardedSeconds": 3})");
    client.onInterstitialLoaded().Add([this] { events.push_back("interstitial loaded"); });
    client.onInterstitialFailedToLoad().Add(
        [this](const engine::AdError& e) { events.push_back("interstitial failed: " + e.message); });
    client.onRewardedVideoLoaded().Add([this] { events.push_back("rewarded loaded"); });
    client.onRewardedVideoFailedToLoad().Add(
        [this](const engine::AdError& e) { events.push_back("rewarded failed: " + e.message); });
    client.onRewardedVideoCompleted().Add([this] { events.push_back("completed"); });
    client.onRewardedVideoClosed().Add([this] { events.push_back("closed"); });
  }
  // Ticks in steps of 0.1 s. The margin of 1e-4 absorbs the rounding error summed up in t, which
  // could otherwise add one step too many: Run(0.4f) makes 4 ticks and Run(0.2f) makes 2.
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) rt.Tick(0.1f);
  }
};

TEST_F(AdFixture, LoadsBothTypesAfterTheLoadTimeAndRaisesEventsFromTheFrameTick) {
  bool initialised = false;
  client.Initialize([&] { initialised = true; });
  // The callback has run by the time Initialize returns, although no advert is loaded yet.
  EXPECT_TRUE(initialised);
  EXPECT_FALSE(client.IsReady(AdType::Interstitial));
  Run(0.4f);
  EXPECT_TRUE(events.empty());
  // Brings the total to 0.6 s, past the load time of 0.5 s. At 0.4 s nothing had been raised.
  Run(0.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial loaded", "rewarded loaded"}));
  EXPECT_TRUE(client.IsReady(AdType::Interstitial));
  EXPECT_TRUE(client.IsReady(AdType::RewardedVideo));
}

TEST_F(AdFixture, AnInterstitialShowsAModalOverlayClosesByItselfAndLoadsAgain) {
  client.Initialize({});
  Run(0.6f);
  events.clear();
  ASSERT_TRUE(client.Show(AdType::Interstitial));
  // Showing uses up the loaded advert, so the type is not ready again until another load is done.
  EXPECT_FALSE(client.IsReady(AdType::Interstitial));
  EXPECT_NE(engine::GameObject::Find("AdOverlay"), nullptr);
  rt.time().timeScale = 0.0f;  // the advert runs on unscaled time
  Run(1.9f);
  EXPECT_TRUE(client.showing());
  // 1.9 s was short of the 2 s length; these two ticks reach 2.1 s, so the advert closes with no
  // click.
  Run(0.2f);
  EXPECT_FALSE(client.showing());
  EXPECT_EQ(engine::GameObject::Find("AdOverlay"), nullptr);
  Run(0.6f);
  // The list was cleared before the show, so this entry is the reload. The rewarded video was not
  // shown and does not load again.
  EXPECT_EQ(events, std::vector<std::string>{"interstitial loaded"});
  EXPECT_EQ(client.counts().interstitialsShown, 1);
}

TEST_F(AdFixture, ARewardedVideoCompletesThenClosesOrOnlyClosesWhenClosedFirst) {
  client.Initialize({});
  Run(0.6f);
  events.clear();
  ASSERT_TRUE(client.Show(AdType::RewardedVideo));
  // One tick past the 3 s length. The completion, which earns the reward, must arrive before the
  // close.
  Run(3.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"completed", "closed"}));

  // Gives the next rewarded video time to load; without it the second Show would find nothing
  // ready.
  Run(0.6f);
  events.clear();
  ASSERT_TRUE(client.Show(AdType::RewardedVideo));
  Run(1.0f);
  // The overlay's Close button ends the video early.
  engine::GameObject* close = engine::GameObject::Find("Close");
  ASSERT_NE(close, nullptr);
  // Raises the click directly, 1 s into a 3 s video, so the list below holds a close with no
  // completion.
  close->GetComponent<engine::Button>()->onClick().Invoke();
  Run(0.2f);
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_EQ(client.counts().rewardedCompleted, 1);
  EXPECT_EQ(client.counts().rewardedClosedEarly, 1);
}

TEST_F(AdFixture, ShowingWithNothingLoadedOrOverAnotherAdvertShowsNothingWithAWarning) {
  client.Initialize({});
  engine::LogCapture log;
  // No tick has run since Initialize, so neither type can have loaded.
  EXPECT_FALSE(client.Show(AdType::Interstitial));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no interstitial is loaded"), 1u);
  Run(0.6f);
  ASSERT_TRUE(client.Show(AdType::Interstitial));
  EXPECT_FALSE(client.Show(AdType::RewardedVideo));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "already on show"), 1u);
  // A refused show must not use up the advert that was asked for.
  EXPECT_TRUE(client.IsReady(AdType::RewardedVideo));
}

TEST_F(AdFixture, AForcedLoadFailureRaisesTheFailureWithItsMessageOnce) {
  // Set before Initialize, because that call starts the loads. It affects the named type only; the
  // interstitial still loads.
  client.FailNextLoad(AdType::RewardedVideo, "no fill");
  client.Initialize({});
  Run(0.6f);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial loaded", "rewarded failed: no fill"}));
  EXPECT_FALSE(client.IsReady(AdType::RewardedVideo));
  EXPECT_EQ(client.counts().loadFailures, 1);
}

TEST(AdMediationSettingsFile, BrokenFilesAreIgnoredWholeWithOneWarningNamingFileAndField) {
  struct Case {
    const char* text;
    const char* warning;  // empty: accepted
  };
  // Beside an accepted file these cover an unknown field, a negative time, a time above the
  // allowed range, a number given as text, JSON cut short and a top-level array.
  const std::vector<Case> cases = {
      {R"({"loadSeconds": 2, "rewardedSeconds": 1})", ""},
      {R"({"loadSeconds": 2, "rewardedSecs": 1})", "field \"rewardedSecs\""},
      {R"({"loadSeconds": -1})", "field \"loadSeconds\""},
      {R"({"interstitialSeconds": 61})", "field \"interstitialSeconds\""},
      {R"({"loadSeconds": "2"})", "field \"loadSeconds\""},
      {R"({"loadSeconds": 2,)", "is not a JSON object"},
      {R"([1, 2])", "is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testing_support::TempDir data;
    WriteText(data / "ads.json", c.text);
    engine::LogCapture log;
    // The content folder is left blank, so the file in the data folder is the only source and
    // omitted fields keep their defaults.
    const AdMediationSettings settings = AdMediationSettings::Load({}, data.path());
    if (*c.warning == '\0') {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
      EXPECT_EQ(settings.loadSeconds, 2.0f);
      EXPECT_EQ(settings.rewardedSeconds, 1.0f);
      EXPECT_EQ(settings.interstitialSeconds, AdMediationSettings{}.interstitialSeconds);
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
      // The total above is one, so this count and the next show that the same single message names
      // both the problem and the file.
      EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.warning), 1u);
      EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ads.json"), 1u);
      // One bad field discards the whole file: in the rewardedSecs case the valid loadSeconds of 2
      // is dropped too.
      EXPECT_EQ(settings.loadSeconds, AdMediationSettings{}.loadSeconds);
    }
  }
}

TEST(AdMediationSettingsFile, TheDataFolderOverridesTheShippedSettingsAndADirectoryIsRefused) {
  testing_support::TempDir content;
  testing_support::TempDir data;
  WriteText(content / "config/ads.json", R"({"loadSeconds": 3, "rewardedSeconds": 4})");
  WriteText(data / "ads.json", R"({"rewardedSeconds": 1})");
  // The files merge field by field: loadSeconds 3 comes from the content folder, while the data
  // folder replaces rewardedSeconds 4 with 1.
  AdMediationSettings settings = AdMediationSettings::Load(content.path(), data.path());
  EXPECT_EQ(settings.loadSeconds, 3.0f);
  EXPECT_EQ(settings.rewardedSeconds, 1.0f);

  // The file has to go first, since a directory cannot be created under a name that is taken.
  std::filesystem::remove(data / "ads.json");
  std::filesystem::create_directory(data / "ads.json");
  engine::LogCapture log;
  settings = AdMediationSettings::Load(content.path(), data.path());
  // With the data entry refused, the content folder's value of 4 shows through again.
  EXPECT_EQ(settings.rewardedSeconds, 4.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not a regular file"), 1u);
}

}  // namespace
