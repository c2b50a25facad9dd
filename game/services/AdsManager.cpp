/*
 * Shows adverts through the mediation client and turns a completed rewarded video into stored
 * progress. ShowReward notes the prize type, the client's completion handler raises
 * `videoFinished`, and the next Update looks up the garage and runs Grant, which counts the view
 * and clears the request. Handlers are added in Start and removed in OnDestroy, with tokens kept
 * in between.
 */
#include "game/services/AdsManager.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "game/services/AdsRunStats.h"
#include "game/services/AnalyticsManager.h"

engine::Ref<AdsManager> AdsManager::instance;

namespace {
// Null until SetGarageLookup is called; Update then grants as if there were no garage.
AdsManager::GarageLookup garageLookup = nullptr;
}

void AdsManager::SetGarageLookup(GarageLookup lookup) { garageLookup = lookup; }

engine::AdMediationModule& AdsManager::GetAdManager() {
  auto& client = engine::Runtime::Current().Module<engine::AdMediationModule>();
  // Checked on each call, so it makes no difference which caller gets here first.
  if (!client.initialized()) client.Initialize([] {});
  return client;
}

std::string AdsManager::RewardKey(int car, int modification) {
  return fmt::format("car_{}_modification_{}", car, modification);
}

int AdsManager::grantsThisRun() { return engine::Runtime::Current().Module<AdsRunStats>().grants; }

void AdsManager::Awake() {
  // The result is dropped on purpose: the call makes sure the stats module exists, since its
  // constructor registers the report sections. It stands before the early return, so later
  // instances do it too.
  engine::Runtime::Current().Module<AdsRunStats>();
  if (instance) return;
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
  manager = &GetAdManager();
  Subscribe();
}

void AdsManager::OnDestroy() { Unsubscribe(); }

void AdsManager::Subscribe() {
  engine::AdMediationModule& client = *manager;
  interstitialLoadedToken_ = client.onInterstitialLoaded().Add([] { engine::Log::Info("Ready"); });
  interstitialFailedToken_ =
      client.onInterstitialFailedToLoad().Add([](const engine::AdError& error) { engine::Log::Info(error.message); });
  rewardedLoadedToken_ = client.onRewardedVideoLoaded().Add([] { engine::Log::Info("Ready"); });
  rewardedFailedToken_ =
      client.onRewardedVideoFailedToLoad().Add([](const engine::AdError& error) { engine::Log::Info(error.message); });
  // This handler captures `this`, as does the closed handler below, so both have to be removed
  // before the object goes away.
  rewardedCompletedToken_ = client.onRewardedVideoCompleted().Add([this] {
    userRewardEarned = true;
    videoFinished = true;
    engine::Log::Info("User reward earned");
  });
  rewardedClosedToken_ = client.onRewardedVideoClosed().Add([this] {
    // `userRewardEarned` is cleared by each ShowReward, so a close with no completion since then
    // counts as unrewarded.
    if (!userRewardEarned) engine::Log::Info("User are not rewarded");
  });
  subscribed_ = true;
}

void AdsManager::Unsubscribe() {
  // An instance destroyed before its Start has no tokens and a null `manager`; this return keeps
  // that pointer from being dereferenced.
  if (!subscribed_) return;
  subscribed_ = false;
  // The client is a module of the runtime and outlives every scene object.
  engine::AdMediationModule& client = *manager;
  client.onInterstitialLoaded().Remove(interstitialLoadedToken_);
  client.onInterstitialFailedToLoad().Remove(interstitialFailedToken_);
  client.onRewardedVideoLoaded().Remove(rewardedLoadedToken_);
  client.onRewardedVideoFailedToLoad().Remove(rewardedFailedToken_);
  client.onRewardedVideoCompleted().Remove(rewardedCompletedToken_);
  client.onRewardedVideoClosed().Remove(rewardedClosedToken_);
}

void AdsManager::ShowInterstitional() {
  // While `firstAds` is false, one request is swallowed and the next one shows. Grant sets it back
  // to false after a counted view, so the interstitial request that follows a rewarded video is
  // skipped.
  if (!firstAds) {
    firstAds = true;
    return;
  }
  engine::Log::Info("Reklama inst");
  GetAdManager().Show(engine::AdType::Interstitial);
}

void AdsManager::ShowReward(RewardedPrizeType type) {
  // Both fields are set before Show, so a handler that runs during the call already sees this
  // request's state.
  userRewardEarned = false;
  rew = type;
  GetAdManager().Show(engine::AdType::RewardedVideo);
}

bool AdsManager::CanShowInterstitional() const { return GetAdManager().IsReady(engine::AdType::Interstitial); }

bool AdsManager::CanShowRewarded() const { return GetAdManager().IsReady(engine::AdType::RewardedVideo); }

void AdsManager::ChangeAppReturnState() {
  isAppReturnEnable = !isAppReturnEnable;
  GetAdManager().SetAppReturnEnabled(isAppReturnEnable);
}

engine::Routine AdsManager::WaitAndShowInterstitial() {
  for (int check = 0; check < 300; ++check) {
    co_await engine::EndOfFrame{};
    if (CanShowInterstitional()) {
      GetAdManager().Show(engine::AdType::Interstitial);
      co_return;
    }
  }
}

void AdsManager::Update() {
  if (!videoFinished) return;
  // The garage is looked up when the video has finished, not when it was requested, so the view
  // goes to the modification on view at that moment.
  const std::optional<GarageView> garage = garageLookup ? garageLookup() : std::nullopt;
  Grant(garage ? &*garage : nullptr);
}

void AdsManager::Grant(const GarageView* garage) {
  if (rew == RewardedPrizeType::adsCar && garage != nullptr) {
    const int car = garage->currentCarItem;
    const int modification = garage->currentCarModificationItem;
    const std::string key = RewardKey(car, modification);
    const int stored = engine::PlayerPrefs::GetInt(key, 0);
    // A hand-edited count at the top of the range stays there instead of overflowing.
    int count = stored == INT_MAX ? INT_MAX : stored + 1;
    const auto& found = garage->modification;
    // Without a catalogue entry the need is 0: the view is still counted, with no cap, and no
    // event is reported.
    const int need = found ? found->countAdsOpenCar : 0;
    // Caps the counter at the need: with a need of 3, a stored 2 becomes 3, and a stored 3 becomes
    // 4 and is cut back to 3.
    if (need >= 1) count = std::min(count, need);
    engine::PlayerPrefs::SetInt(key, count);
    engine::PlayerPrefs::Save();
    ++engine::Runtime::Current().Module<AdsRunStats>().grants;
    if (garage->refreshButtons) garage->refreshButtons(modification);
    firstAds = false;
    if (found && count >= need && AnalyticsManager::instance) {
      AnalyticsManager::instance->ReportEvent("ADS_car_opened " + found->carName + " " + found->carNameModification);
    }
  }
  // Runs whether or not a view was counted, so a video that ends with no garage is used up rather
  // than kept for later. Clearing `videoFinished` stops Update from granting again next frame.
  rew = RewardedPrizeType::dobuelReward;
  videoFinished = false;
}
