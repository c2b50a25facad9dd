/*
 * Follows a rewarded video from request to grant. ShowReward notes the prize and clears the earned
 * flag, the advert client plays the video as frames pass, and its callbacks set the flags; a later
 * frame then looks up the garage on view, raises the modification's counter in the preferences,
 * refreshes its buttons and may report an unlock. Some tests run that whole path by ticking,
 * others set the flags by hand and call Grant directly. The rest cover interstitials, failed loads
 * and the analytics service.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AdMediationModule;
using engine::AdType;
using engine::LogLevel;
using engine::PlayerPrefs;

constexpr const char* kKey = "0f8fad5b-d9cb-469f-a165-70867728950e";

/// A runtime with the advert service and the analytics service, an advert client that loads at
/// once, shows rewarded videos for 1 s and closes interstitials after 1 s; a garage on view whose
/// catalogue's modification needs `need` videos (or none at all with `inCatalogue` false).
struct AdsFixture : ::testing::Test {
  testing_support::TempDir content;
  testing_support::TempDir data;
  engine::Runtime rt{engine::RuntimeOptions{content.path(), data.path()}};
  AdsManager* ads = nullptr;
  AnalyticsManager* analytics = nullptr;
  std::vector<int> refreshed;

  AdsFixture() {
    // The runtime is a member and already exists at this point, so the advert settings can only be
    // read later; they must be in place before the services below start.
    std::filesystem::create_directories(content / "config");
    std::ofstream(content / "config/ads.json") << R"({"loadSeconds": 0, "interstitialSeconds": 1, "rewardedSeconds": 1})";
    rt.Module<engine::AnalyticsModule>().Activate(engine::AnalyticsConfig{kKey, false});
    analytics = &engine::GameObject::Create("Analytics").AddComponent<AnalyticsManager>();
    ads = &engine::GameObject::Create("Ads").AddComponent<AdsManager>();
    // These frames let the services start and the first adverts load, so a test body can show one
    // straight away.
    rt.Tick(0.1f);
    rt.Tick(0.1f);
  }
  // The lookup is static and would outlast the fixture, leaving the next test with a garage that
  // belongs to a destroyed object.
  ~AdsFixture() override { AdsManager::SetGarageLookup(nullptr); }

  AdsManager::GarageView Garage(int car, int modification, std::optional<int> need) {
    AdsManager::GarageView view;
    view.currentCarItem = car;
    view.currentCarModificationItem = modification;
    // Without a need the view still names a car and a modification but carries no catalogue entry,
    // which Grant treats differently from a need of 0.
    if (need) view.modification = AdsManager::GarageView::Modification{*need, "Sedan", "Sport"};
    view.refreshButtons = [this](int m) { refreshed.push_back(m); };
    return view;
  }
  void Run(float seconds) {
    // Adding 0.1 repeatedly in floats can end slightly below the target, which would cost an extra
    // frame. The margin prevents that: 0.3 s gives frames at 0, 0.1 and 0.2, three in all.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) rt.Tick(0.1f);
  }
  // The strings returned are whole lines of the events file, not bare event names, so a caller
  // searches inside them. The file is read anew at each call and grows during a test, so counts
  // are cumulative.
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    std::ifstream in(rt.FindModule<engine::AnalyticsModule>()->eventsFile());
    for (std::string line; std::getline(in, line);) {
      if (line.find("\"event\"") != std::string::npos) names.push_back(line);
    }
    return names;
  }
};

TEST_F(AdsFixture, TheFirstInstanceServesTheRunAndALaterOneIsNeitherStoredNorDestroyed) {
  EXPECT_EQ(AdsManager::instance.get(), ads);
  EXPECT_EQ(AnalyticsManager::instance.get(), analytics);
  auto& second = engine::GameObject::Create("Ads2").AddComponent<AdsManager>();
  auto& secondAnalytics = engine::GameObject::Create("Analytics2").AddComponent<AnalyticsManager>();
  rt.Tick(0.1f);
  EXPECT_EQ(AdsManager::instance.get(), ads);
  EXPECT_EQ(AnalyticsManager::instance.get(), analytics);
  // A Ref reads false once its object is destroyed, so these show that the later instances live on
  // beside the first.
  EXPECT_TRUE(engine::Ref<AdsManager>(second));
  EXPECT_TRUE(engine::Ref<AnalyticsManager>(secondAnalytics));
}

TEST_F(AdsFixture, TheInterstitialGateShowsNothingOnceAfterTheFlagWasCleared) {
  engine::LogCapture log;
  // A car grant clears this flag, so the first interstitial asked for after a reward is skipped.
  // That skipped call sets the flag again, and the next one shows.
  ads->firstAds = false;
  ads->ShowInterstitional();
  EXPECT_TRUE(ads->firstAds);
  EXPECT_FALSE(rt.Module<AdMediationModule>().showing());
  EXPECT_FALSE(log.Contains("Reklama inst"));
  ads->ShowInterstitional();
  EXPECT_TRUE(log.Contains("Reklama inst"));
  EXPECT_EQ(rt.Module<AdMediationModule>().showingType(), AdType::Interstitial);
}

TEST_F(AdsFixture, HandlersOnlyLogAndSetTheFlags) {
  engine::LogCapture log;
  // Starting from true makes the false after ShowReward proof that a new video drops the reward of
  // an earlier one.
  ads->userRewardEarned = true;
  ads->ShowReward(RewardedPrizeType::adsCar);
  EXPECT_FALSE(ads->userRewardEarned);
  EXPECT_EQ(ads->rew, RewardedPrizeType::adsCar);
  rt.Tick(0.6f);
  rt.Tick(0.6f);  // the video pays after 1 s: completed, then closed
  EXPECT_TRUE(ads->userRewardEarned);
  EXPECT_EQ(log.Count(LogLevel::Info, "User reward earned"), 1u);
  EXPECT_FALSE(log.Contains("User are not rewarded"));
  EXPECT_EQ(log.Count(LogLevel::Info, "Ready"), 1u);  // the rewarded video loaded again
  // With no garage in the scene the video is consumed without a grant.
  EXPECT_FALSE(ads->videoFinished);
  // The prize goes back to the value for which Grant does nothing, so a leftover prize cannot be
  // paid out later.
  EXPECT_EQ(ads->rew, RewardedPrizeType::dobuelReward);
  EXPECT_EQ(AdsManager::grantsThisRun(), 0);
}

TEST_F(AdsFixture, AVideoClosedEarlyCountsNothing) {
  // A garage is on view here, so the missing counter comes from the early close and not from
  // having nowhere to put the grant.
  AdsManager::SetGarageLookup([] { return std::optional<AdsManager::GarageView>(AdsManager::GarageView{}); });
  engine::LogCapture log;
  ads->ShowReward(RewardedPrizeType::adsCar);
  rt.Tick(0.3f);
  rt.Module<AdMediationModule>().Close();
  Run(0.3f);
  EXPECT_EQ(log.Count(LogLevel::Info, "User are not rewarded"), 1u);
  EXPECT_FALSE(ads->videoFinished);
  EXPECT_FALSE(PlayerPrefs::HasKey("car_0_modification_0"));
}

TEST_F(AdsFixture, FailedLoadsLogTheirMessage) {
  engine::LogCapture log;
  auto& client = rt.Module<AdMediationModule>();
  // This affects the next load only. The interstitial loaded by the fixture can still be shown,
  // and the failure comes with the reload after it closes.
  client.FailNextLoad(AdType::Interstitial, "no fill for interstitial");
  ads->ShowInterstitional();
  Run(1.2f);  // shown, closed, loaded again: the load fails
  EXPECT_EQ(log.Count(LogLevel::Info, "no fill for interstitial"), 1u);
}

TEST_F(AdsFixture, TheGrantCountsUpToTheNeedAndReportsTheUnlockEachTimeItIsReached) {
  struct Step {
    std::optional<int> need;  // none: the modification is not in the catalogue
    int car;
    int modification;
    int storedBefore;
    int storedAfter;
    bool event;
  };
  // With a need above 0 the count rises by one but stops at the need, and an event is sent when
  // the result reaches it. For a need of 2, a stored 1 becomes 2 and is reported; a stored 2 would
  // become 3, is held at 2 and is reported again. A need of 0 sets no limit and is met by any
  // count, so 1 becomes 2 with an event.
  const Step steps[] = {
      {2, 0, 1, 0, 1, false},
      {2, 0, 1, 1, 2, true},
      {2, 0, 1, 2, 2, true},   // a third grant: still capped, reported again
      {0, 1, 0, 0, 1, true},   // no requirement: uncapped, every time
      {0, 1, 0, 1, 2, true},
      {std::nullopt, 7, 3, 5, 6, false},  // outside the catalogue: raised uncapped, no event
  };
  std::size_t events = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(AdsManager::RewardKey(s.car, s.modification) + " from " + std::to_string(s.storedBefore));
    const std::string key = AdsManager::RewardKey(s.car, s.modification);
    PlayerPrefs::SetInt(key, s.storedBefore);
    // Grant uses up these flags and the prize, so each step has to set them again.
    ads->firstAds = true;
    ads->rew = RewardedPrizeType::adsCar;
    ads->videoFinished = true;
    refreshed.clear();
    const AdsManager::GarageView garage = Garage(s.car, s.modification, s.need);
    ads->Grant(&garage);
    EXPECT_EQ(PlayerPrefs::GetInt(key), s.storedAfter);
    EXPECT_EQ(refreshed, std::vector<int>{s.modification});
    EXPECT_FALSE(ads->firstAds);
    EXPECT_FALSE(ads->videoFinished);
    EXPECT_EQ(ads->rew, RewardedPrizeType::dobuelReward);
    if (s.event) ++events;
    EXPECT_EQ(Events().size(), events);
  }
  EXPECT_NE(Events().back().find("\"ADS_car_opened Sedan Sport\""), std::string::npos);
  // Saved to the file, not only in memory.
  engine::Runtime reread{engine::RuntimeOptions{content.path(), data.path()}};
  // The third step was the last to write this key. PlayerPrefs now answers from the new runtime,
  // so the 2 must have come from the file.
  EXPECT_EQ(PlayerPrefs::GetInt("car_0_modification_1"), 2);
}

TEST_F(AdsFixture, ANothingPrizeOrACountAtTheTopOfTheRangeIsHandledSafely) {
  PlayerPrefs::SetInt("car_0_modification_0", 0);
  ads->rew = RewardedPrizeType::dobuelReward;
  ads->videoFinished = true;
  ads->firstAds = true;
  const AdsManager::GarageView garage = Garage(0, 0, 0);
  ads->Grant(&garage);
  // A stored 0, no refreshed button and firstAds still true show that this prize ends the grant
  // before any of its effects.
  EXPECT_EQ(PlayerPrefs::GetInt("car_0_modification_0"), 0);
  EXPECT_TRUE(refreshed.empty());
  EXPECT_TRUE(ads->firstAds);

  // A need of 0 sets no limit of its own, and raising the largest int by one would overflow, which
  // is undefined for signed numbers. The count must stay where it is.
  PlayerPrefs::SetInt("car_0_modification_0", 2147483647);
  ads->rew = RewardedPrizeType::adsCar;
  ads->Grant(&garage);
  EXPECT_EQ(PlayerPrefs::GetInt("car_0_modification_0"), 2147483647);
}

TEST_F(AdsFixture, TheGrantRunsInTheFrameAfterTheVideoAgainstTheGarageOnView) {
  static AdsFixture* self = nullptr;
  // The lookup lambda captures nothing, so it reaches the fixture through this static pointer,
  // which must be set before a frame can call the lookup.
  self = this;
  AdsManager::SetGarageLookup([] { return std::optional<AdsManager::GarageView>(self->Garage(0, 1, 2)); });
  ads->ShowReward(RewardedPrizeType::adsCar);
  // The video takes 1 s, and the remaining frames leave time for it to close and for the grant
  // that follows.
  Run(1.3f);
  EXPECT_EQ(PlayerPrefs::GetInt("car_0_modification_1"), 1);
  EXPECT_EQ(AdsManager::grantsThisRun(), 1);
  EXPECT_EQ(refreshed, std::vector<int>{1});
}

TEST_F(AdsFixture, TheWaitingRoutineShowsTheFirstReadyInterstitialOrGivesUpAfter300Checks) {
  auto& client = rt.Module<AdMediationModule>();
  ads->StartCoroutine(ads->WaitAndShowInterstitial());
  rt.Tick(0.01f);
  EXPECT_TRUE(client.showing());

  Run(1.2f);  // closed and loaded again
  client.FailNextLoad(AdType::Interstitial, "none");
  // This show goes to the client directly, past the waiting routine, to use up the loaded
  // interstitial so that its reload meets the failure armed above.
  ASSERT_TRUE(client.Show(AdType::Interstitial));
  Run(1.1f);  // the reload fails: nothing is ready from now on
  ASSERT_FALSE(client.IsReady(AdType::Interstitial));
  ads->StartCoroutine(ads->WaitAndShowInterstitial());
  for (int i = 0; i < 310; ++i) rt.Tick(0.01f);
  // One of the two was shown by the first routine and one by the direct call, so the second
  // routine ended without showing any.
  EXPECT_EQ(client.counts().interstitialsShown, 2);
}

TEST_F(AdsFixture, AppReturnSwitchFlipsAndReachesTheClient) {
  // The switch starts off, so the first call turns it on and the second off, and the client is
  // told each time.
  ads->ChangeAppReturnState();
  EXPECT_TRUE(ads->isAppReturnEnable);
  EXPECT_TRUE(rt.Module<AdMediationModule>().appReturnEnabled());
  ads->ChangeAppReturnState();
  EXPECT_FALSE(rt.Module<AdMediationModule>().appReturnEnabled());
}

TEST_F(AdsFixture, AFailingReportIsLoggedAndTheCallerGoesOn) {
  engine::LogCapture log;
  analytics->ReportEvent("ADS_car_opened Sedan Sport");
  EXPECT_EQ(log.Count(LogLevel::Info, "event-ADS_car_opened Sedan Sport"), 1u);
  EXPECT_EQ(Events().size(), 1u);

  engine::Runtime other{engine::RuntimeOptions{content.path(), data.path()}};  // never activated
  auto& manager = engine::GameObject::Create("Analytics").AddComponent<AnalyticsManager>();
  // The analytics module of this runtime was never activated, so the report fails. ReportEvent
  // turns that into a warning and returns normally, so a caller such as Grant is not interrupted.
  manager.ReportEvent("x");
  EXPECT_EQ(log.Count(LogLevel::Warning, "Error report event telvaro "), 1u);
}

TEST_F(AdsFixture, TheShownHandlerSetsTheTimeScale) {
  // Scaled time stops when the game is reported as not shown, and runs at normal speed again once
  // it is.
  analytics->OnGameShown(false);
  EXPECT_EQ(rt.time().timeScale, 0.0f);
  analytics->OnGameShown(true);
  EXPECT_EQ(rt.time().timeScale, 1.0f);
}

}  // namespace
