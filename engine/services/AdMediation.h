#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"

namespace engine {

class GameObject;
class Runtime;
class Text;

/// The two kinds of advert the mediation service serves.
enum class AdType { Interstitial = 0, RewardedVideo = 1 };

/// Why an advert could not be loaded.
struct AdError {
  std::string message;
};

/// Timings of the local advert stand-in, in seconds (each 0..60). Read from
/// `content/config/ads.json`, then from `ads.json` in the data folder, each file field by field
/// ("loadSeconds", "interstitialSeconds", "rewardedSeconds"); a broken file is ignored whole with one
/// warning naming it and its field.
struct AdMediationSettings {
  float loadSeconds = 1.0f;
  float interstitialSeconds = 5.0f;
  float rewardedSeconds = 15.0f;

  static AdMediationSettings Load(const std::filesystem::path& contentRoot, const std::filesystem::path& dataFolder);
};

/// The ad mediation client of this machine: a local stand-in that reaches no network. Once
/// initialised it loads one interstitial and one rewarded video, each ready `loadSeconds` later;
/// `Show` puts a modal placeholder over every canvas (a countdown and a "Close" button, object
/// "AdOverlay", timed on unscaled time). An interstitial closes by itself after
/// `interstitialSeconds` or on Close; a rewarded video raises completed at `rewardedSeconds` and
/// then closed, or only closed when Close comes first. Every show loads its type again. Events are
/// raised on the main thread from the frame tick, never from inside a call.
class AdMediationModule final : public RuntimeModule {
 public:
  explicit AdMediationModule(Runtime& runtime);
  ~AdMediationModule() override;

  /// Starts the client (once; later calls only call the listener again) and the first loads.
  void Initialize(std::function<void()> onInitializationComplete);
  bool initialized() const { return initialized_; }

  Event<>& onInterstitialLoaded() { return interstitialLoaded_; }
  Event<const AdError&>& onInterstitialFailedToLoad() { return interstitialFailed_; }
  Event<>& onRewardedVideoLoaded() { return rewardedLoaded_; }
  Event<const AdError&>& onRewardedVideoFailedToLoad() { return rewardedFailed_; }
  Event<>& onRewardedVideoCompleted() { return rewardedCompleted_; }
  Event<>& onRewardedVideoClosed() { return rewardedClosed_; }

  bool IsReady(AdType type) const;
  /// Shows a loaded advert of that type. With none loaded, or while another one shows, nothing is
  /// shown and a warning is logged; returns whether it shows.
  bool Show(AdType type);
  /// The overlay's Close button.
  void Close();
  bool showing() const { return showing_.has_value(); }
  std::optional<AdType> showingType() const { return showing_; }
  /// Seconds until the advert on show closes (interstitial) or pays (rewarded video); 0 when none.
  float remainingSeconds() const;

  void SetAppReturnEnabled(bool enabled);
  bool appReturnEnabled() const { return appReturn_; }

  const AdMediationSettings& settings() const { return settings_; }
  void SetSettings(const AdMediationSettings& settings) { settings_ = settings; }

  /// Test hook: the next load of that type fails with the message (once).
  void FailNextLoad(AdType type, std::string message);

  struct Counts {
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int rewardedCompleted = 0;
    int rewardedClosedEarly = 0;
    int loadFailures = 0;
    int appReturnSwitches = 0;
  };
  const Counts& counts() const { return counts_; }

  void BeginFrame() override;

 private:
  struct Slot {
    bool loading = false;
    bool ready = false;
    float loadElapsed = 0.0f;
    std::optional<std::string> failNext;
  };
  Slot& slot(AdType type) { return slots_[static_cast<int>(type)]; }
  const Slot& slot(AdType type) const { return slots_[static_cast<int>(type)]; }
  void StartLoading(AdType type);
  void TickLoad(AdType type, float dt);
  void TickShow(float dt);
  void EndShow(bool closedByUser);
  void OpenOverlay(AdType type);
  void UpdateOverlay();
  void CloseOverlay();

  Runtime& runtime_;
  AdMediationSettings settings_;
  bool initialized_ = false;
  bool appReturn_ = false;
  std::array<Slot, 2> slots_{};
  std::optional<AdType> showing_;
  float showElapsed_ = 0.0f;
  bool closeRequested_ = false;
  Counts counts_;
  Ref<GameObject> overlay_;
  Ref<Text> countdown_;

  Event<> interstitialLoaded_;
  Event<const AdError&> interstitialFailed_;
  Event<> rewardedLoaded_;
  Event<const AdError&> rewardedFailed_;
  Event<> rewardedCompleted_;
  Event<> rewardedClosed_;
};

}  // namespace engine
