#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/AdMediation.h"
#include "game/services/RewardedPrizeType.h"

/// The advert service for the whole run. The garage asks it for an interstitial at its start and
/// for a rewarded video from its advert button; each completed rewarded video counts one view
/// towards unlocking the car modification on view ("car_{0}_modification_{1}" in the preference
/// store), and the analytics service hears of each unlock. The mediation client's handlers only
/// log or set the two flags; the grant runs in Update on the main thread.
///
/// The first instance created becomes `instance` and survives scene loads; a later one is neither
/// stored nor destroyed (every instance that starts still subscribes and runs the grant).
class AdsManager : public engine::Component {
 public:
  /// What the grant reads of the garage on view (the car and modification indices, its catalogue,
  /// and the refresh of its buttons).
  struct GarageView {
    /// The modification on view as the garage's catalogue holds it.
    struct Modification {
      int countAdsOpenCar = 0;
      std::string carName;
      std::string carNameModification;
    };
    int currentCarItem = 0;
    int currentCarModificationItem = 0;
    /// Empty when the garage has no catalogue or either index lies outside it.
    std::optional<Modification> modification;
    std::function<void(int modification)> refreshButtons;
  };

  static engine::Ref<AdsManager> instance;

  /// How the grant finds the garage in the scene (by type). The garage's library sets it: the
  /// garage calls this service, so this library does not know the garage's class.
  using GarageLookup = std::optional<GarageView> (*)();
  static void SetGarageLookup(GarageLookup lookup);

  // Editor-set.
  bool firstAds = true;

  // Run-time state.
  // Set by the client's handlers; atomic so a client that calls back from its own thread is safe.
  std::atomic<bool> videoFinished = false;
  bool isAppReturnEnable = false;
  std::atomic<bool> userRewardEarned = false;
  engine::AdMediationModule* manager = nullptr;
  RewardedPrizeType rew = RewardedPrizeType::dobuelReward;

  const char* TypeName() const override { return "AdsManager"; }

  void ShowInterstitional();
  void ShowReward(RewardedPrizeType type);
  bool CanShowInterstitional() const;
  bool CanShowRewarded() const;
  void ChangeAppReturnState();
  /// The mediation client, initialised on first use with a listener that does nothing.
  static engine::AdMediationModule& GetAdManager();

  /// Waits up to 300 frame ends for an interstitial and shows it at the first that finds one
  /// ready. Nothing in the game starts it.
  engine::Routine WaitAndShowInterstitial();

  /// The key of the watched-video counter of a car modification.
  static std::string RewardKey(int car, int modification);
  /// The grant of one finished rewarded video (see Update), against a garage when there is one.
  void Grant(const GarageView* garage);

  /// Grants that counted a view, over the run (for the run report).
  static int grantsThisRun();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();

  bool subscribed_ = false;
  int interstitialLoadedToken_ = 0;
  int interstitialFailedToken_ = 0;
  int rewardedLoadedToken_ = 0;
  int rewardedFailedToken_ = 0;
  int rewardedCompletedToken_ = 0;
  int rewardedClosedToken_ = 0;
};
