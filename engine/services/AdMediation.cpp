/*
 * Simulates an advert service inside the game: timed loads, a full-screen overlay with a
 * countdown, and events for the outcome. Initialize reads the settings and starts loading both
 * kinds; BeginFrame then drives all timing. Show needs a ready slot and uses it up, and EndShow
 * starts that slot's next load. At most one advert is on show at a time, held in showing_, while
 * each kind has its own loading slot.
 */
#include "engine/services/AdMediation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/services/Application.h"
#include "engine/services/ServiceSettingsFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr const char* kSettingsFile = "ads.json";
constexpr int kOverlaySortingOrder = 32000;  // above every canvas the game makes

const char* TypeName(AdType type) { return type == AdType::Interstitial ? "interstitial" : "rewarded video"; }

void ReadSettings(const std::filesystem::path& file, AdMediationSettings& settings) {
  // Fields are collected in a copy, so a file that fails to read leaves the settings as they were.
  // Fields the file does not mention keep their earlier values.
  AdMediationSettings read = settings;
  const bool ok = ReadServiceSettingsFile(file, [&read](std::string_view field, const nlohmann::json& value) {
    const std::optional<float> seconds = SettingsSeconds(value);
    if (!seconds) return false;
    if (field == "loadSeconds") read.loadSeconds = *seconds;
    else if (field == "interstitialSeconds") read.interstitialSeconds = *seconds;
    else if (field == "rewardedSeconds") read.rewardedSeconds = *seconds;
    else return false;
    return true;
  });
  if (ok) settings = read;
}

GameObject& OverlayElement(const char* name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                           Vector2 anchored, Vector2 size) {
  GameObject& go = GameObject::Create(name);
  // With false, the parent is set without keeping the world placement; the anchors and offsets
  // below define the layout.
  go.transform().SetParent(&parent.transform(), false);
  auto& rect = RectTransform::Of(go);
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetAnchoredPosition(anchored);
  rect.SetSizeDelta(size);
  return go;
}

Text& OverlayText(GameObject& go, std::string text, int size) {
  auto& label = go.AddComponent<Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(TextAnchor::MiddleCenter);
  label.SetColor(Color{1, 1, 1, 1});
  // Labels take no presses, so the text stretched over the close button does not block it.
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

AdMediationSettings AdMediationSettings::Load(const std::filesystem::path& contentRoot,
                                              const std::filesystem::path& dataFolder) {
  AdMediationSettings settings;
  // The data folder is read second, so its values override those shipped with the content, field
  // by field.
  if (!contentRoot.empty()) ReadSettings(contentRoot / "config" / kSettingsFile, settings);
  if (!dataFolder.empty()) ReadSettings(dataFolder / kSettingsFile, settings);
  return settings;
}

AdMediationModule::AdMediationModule(Runtime& runtime) : runtime_(runtime) {}

AdMediationModule::~AdMediationModule() = default;

// Only the first call loads settings and starts the slots; later calls just run the callback. The
// callback runs before this returns, when no advert is ready yet, since loads finish in
// BeginFrame.
void AdMediationModule::Initialize(std::function<void()> onInitializationComplete) {
  if (!initialized_) {
    initialized_ = true;
    settings_ = AdMediationSettings::Load(runtime_.options().contentRoot,
                                          runtime_.Module<ApplicationModule>().info().PersistentDataPath());
    StartLoading(AdType::Interstitial);
    StartLoading(AdType::RewardedVideo);
  }
  if (onInitializationComplete) onInitializationComplete();
}

bool AdMediationModule::IsReady(AdType type) const { return slot(type).ready; }

bool AdMediationModule::Show(AdType type) {
  if (showing_) {
    Log::Warning("Advert stand-in: an advert is already on show; the {} is not shown", TypeName(type));
    return false;
  }
  if (!IsReady(type)) {
    Log::Warning("Advert stand-in: no {} is loaded; nothing is shown", TypeName(type));
    return false;
  }
  // The slot is emptied at once, but its next load starts only when this show ends.
  slot(type).ready = false;
  showing_ = type;
  showElapsed_ = 0.0f;
  closeRequested_ = false;
  // The conditional yields the counter itself, so the increment lands on the chosen one.
  ++(type == AdType::Interstitial ? counts_.interstitialsShown : counts_.rewardedShown);
  // Must come after showing_ and showElapsed_ are set, because the overlay writes its first
  // countdown from them.
  OpenOverlay(type);
  return true;
}

void AdMediationModule::Close() {
  // Only leaves a request for the next TickShow. The close button calls this from inside its own
  // click, and ending the show here would destroy the overlay during that click.
  if (showing_) closeRequested_ = true;
}

float AdMediationModule::remainingSeconds() const {
  if (!showing_) return 0.0f;
  const float duration =
      *showing_ == AdType::Interstitial ? settings_.interstitialSeconds : settings_.rewardedSeconds;
  return std::max(0.0f, duration - showElapsed_);
}

void AdMediationModule::SetAppReturnEnabled(bool enabled) {
  appReturn_ = enabled;
  // Counts calls, not changes: setting the same value twice adds two.
  ++counts_.appReturnSwitches;
}

// The message waits in the slot until a load of this type runs its full time, be it the one in
// progress or a later one. A second call before that replaces the message.
void AdMediationModule::FailNextLoad(AdType type, std::string message) { slot(type).failNext = std::move(message); }

void AdMediationModule::BeginFrame() {
  if (!initialized_) return;
  // Unscaled time keeps adverts and loads running while the game's time scale is zero.
  const float dt = runtime_.time().unscaledDeltaTime;
  // The show is ticked before the loads, so a slot whose advert ends in this frame already counts
  // this frame's time towards its next load.
  TickShow(dt);
  TickLoad(AdType::Interstitial, dt);
  TickLoad(AdType::RewardedVideo, dt);
}

void AdMediationModule::StartLoading(AdType type) {
  Slot& s = slot(type);
  s.loading = true;
  s.ready = false;
  s.loadElapsed = 0.0f;
}

void AdMediationModule::TickLoad(AdType type, float dt) {
  Slot& s = slot(type);
  if (!s.loading) return;
  s.loadElapsed += dt;
  if (s.loadElapsed < settings_.loadSeconds) return;
  // Cleared before any event is raised, so the load finishes exactly once.
  s.loading = false;
  if (s.failNext) {
    // The message is copied out and the slot cleared before the event, so a handler may arm
    // another failure without it being wiped afterwards.
    const AdError error{*s.failNext};
    s.failNext.reset();
    ++counts_.loadFailures;
    (type == AdType::Interstitial ? interstitialFailed_ : rewardedFailed_).Invoke(error);
    return;
  }
  s.ready = true;
  (type == AdType::Interstitial ? interstitialLoaded_ : rewardedLoaded_).Invoke();
}

void AdMediationModule::TickShow(float dt) {
  if (!showing_) return;
  // A pending close is checked before time is added, so it counts as closed early even if this
  // frame would have completed the advert.
  if (closeRequested_) {
    EndShow(true);
    return;
  }
  showElapsed_ += dt;
  if (remainingSeconds() <= 0.0f) {
    EndShow(false);
    return;
  }
  UpdateOverlay();
}

void AdMediationModule::EndShow(bool closedByUser) {
  // Copied first, because the reset below empties showing_. State, overlay and slot are all
  // settled before the events, so a handler may show the other kind if it is ready; this kind is
  // loading again and would be refused.
  const AdType type = *showing_;
  showing_.reset();
  closeRequested_ = false;
  CloseOverlay();
  StartLoading(type);
  if (type == AdType::RewardedVideo) {
    if (closedByUser) {
      ++counts_.rewardedClosedEarly;
    } else {
      ++counts_.rewardedCompleted;
      // The reward event comes before the closed event, and an early close raises only the latter.
      rewardedCompleted_.Invoke();
    }
    rewardedClosed_.Invoke();
  }
}

void AdMediationModule::OpenOverlay(AdType type) {
  CloseOverlay();
  GameObject& root = GameObject::Create("AdOverlay");
  // Keeps the overlay alive across scene changes, so overlay_ and countdown_ stay valid until
  // CloseOverlay.
  DontDestroyOnLoad(root);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetSortingOrder(kOverlaySortingOrder);
  // The backdrop covers the screen and takes every press, so nothing under the advert is clicked.
  GameObject& backdrop = OverlayElement("Backdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  backdrop.AddComponent<Image>().SetColor(Color{0.05f, 0.05f, 0.08f, 0.92f});
  GameObject& title = OverlayElement("Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {600, 60});
  OverlayText(title, type == AdType::Interstitial ? "Advertisement" : "Rewarded video", 36);
  GameObject& countdown = OverlayElement("Countdown", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 40});
  // Starts without text; UpdateOverlay fills it in at the end of this method.
  countdown_ = &OverlayText(countdown, {}, 22);
  GameObject& close = OverlayElement("Close", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {160, 50});
  close.AddComponent<Image>().SetColor(Color{0.85f, 0.85f, 0.85f, 1});
  close.AddComponent<Button>().onClick().AddListener([this] { Close(); });
  GameObject& closeLabel = OverlayElement("Text", close, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  OverlayText(closeLabel, "Close", 20).SetColor(Color{0.1f, 0.1f, 0.1f, 1});
  overlay_ = &root;
  UpdateOverlay();
}

void AdMediationModule::UpdateOverlay() {
  if (!countdown_ || !showing_) return;
  // Rounds up so the count does not reach 0 while time is left: 4.2 seconds shows 5, and 0.3 shows
  // 1.
  const int seconds = static_cast<int>(std::ceil(remainingSeconds()));
  const char* what = *showing_ == AdType::Interstitial ? "Closes in" : "Reward in";
  countdown_->SetText(fmt::format("{} {} s", what, seconds));
}

void AdMediationModule::CloseOverlay() {
  if (overlay_) Destroy(*overlay_);
  overlay_ = nullptr;
  // The label belongs to the destroyed overlay, so both pointers are cleared together;
  // UpdateOverlay tests this one.
  countdown_ = nullptr;
}

}  // namespace engine
