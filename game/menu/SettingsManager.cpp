/*
 * Keeps a settings service across scene loads, restores the stored choices at start and applies
 * new ones. Most setters first apply a value and then, when `save` is true, store and flush it;
 * restoring mostly passes false, as the value is already stored. Language and map quality are only
 * stored here. Bloom belongs to the active volume profile, so each profile change is followed by
 * applying the bloom choice again.
 */
#include "game/menu/SettingsManager.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Bloom.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/services/Application.h"

using engine::PlayerPrefs;

engine::Ref<SettingsManager> SettingsManager::instance_;

// Null until a manager has run Awake, so callers have to check the result.
SettingsManager* SettingsManager::Instance() {
  return instance_.get();
}

void SettingsManager::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  // The slot is taken only while it is empty, so the first manager remains the one that Instance
  // returns for as long as it exists.
  if (!instance_) instance_ = this;
}

void SettingsManager::Start() {
  // Measured once, before SetResolution changes the screen. Measuring again later would scale an
  // already reduced size: half of 1920 is 960, and half of that only 480.
  screenRect =
      glm::vec2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  // Has to be found before the profile and bloom steps below, which skip the rendering change
  // without it.
  globalVolume = engine::FindObjectOfType<engine::Volume>();

  if (PlayerPrefs::HasKey("ScreenRes")) {
    SetResolution(PlayerPrefs::GetInt("ScreenRes"), false);
  } else {
    SetResolution(1, true);
  }
  // Nothing has to be applied for this key, so only the missing value is handled.
  if (!PlayerPrefs::HasKey("mapObj")) SetMapQuality(1);
  if (PlayerPrefs::HasKey("Graph")) {
    // A level the engine does not have is refused with a warning line.
    engine::QualitySettings::SetQualityLevel(PlayerPrefs::GetInt("Graph"));
  } else {
    SetQuality(1, true);
  }
  if (PlayerPrefs::HasKey("FPS")) {
    SetFPS(PlayerPrefs::GetInt("FPS"), false);
  } else {
    SetFPS(1, true);
  }
  if (!PlayerPrefs::HasKey("Language")) SetLanguage(LanguageIndex(engine::Application::systemLanguage()));
  // Saves even a value that came from the store, so one that had to be clamped is replaced by its
  // corrected form.
  SetVolume(PlayerPrefs::GetFloat("soundVolume", 1.0f), true);
  if (PlayerPrefs::HasKey("VolumeProfile")) {
    SetVolumeProfile(PlayerPrefs::GetInt("VolumeProfile"), false);
  } else {
    SetVolumeProfile(1, true);
  }
  if (PlayerPrefs::HasKey("Bloom")) {
    SetBloom(PlayerPrefs::GetInt("Bloom") == 1, false);
  } else {
    SetBloom(false, true);
  }
  GetShadows();
}

// For a 1920 by 1080 screen, 0 gives 960 by 540, 1 gives 1440 by 810 and 2 the full size. Another
// number gives no size, and SetResolution then leaves the screen as it is.
std::optional<glm::ivec2> SettingsManager::ResolutionFor(int a, glm::vec2 screen) {
  switch (a) {
    case 0:
      return glm::ivec2(static_cast<int>(screen.x * 0.5f), static_cast<int>(screen.y * 0.5f));
    case 1:
      // The width in floating point, the height in integers (the quarter truncates first).
      return glm::ivec2(static_cast<int>(screen.x * 0.25f * 3.0f), static_cast<int>(screen.y) / 4 * 3);
    case 2:
      return glm::ivec2(static_cast<int>(screen.x), static_cast<int>(screen.y));
    default:
      return std::nullopt;
  }
}

void SettingsManager::SetResolution(int a, bool save) {
  if (const auto size = ResolutionFor(a, screenRect)) engine::Screen::SetResolution(size->x, size->y, true);
  if (save) {
    PlayerPrefs::SetInt("ScreenRes", a);
    PlayerPrefs::Save();
  }
}

void SettingsManager::SetQuality(int a, bool save) {
  engine::QualitySettings::SetQualityLevel(a);
  if (save) {
    PlayerPrefs::SetInt("Graph", a);
    PlayerPrefs::Save();
  }
}

// Choice 0 and any unknown number give 30, the lowest rate.
int SettingsManager::FrameRateFor(int a) {
  if (a == 1) return 60;
  if (a == 2) return 120;
  return 30;
}

void SettingsManager::SetFPS(int a, bool save) {
  engine::Screen::SetTargetFrameRate(FrameRateFor(a));
  if (save) {
    PlayerPrefs::SetInt("FPS", a);
    PlayerPrefs::Save();
  }
}

// Belarusian shares index 1 with Russian; a language without a case of its own falls back to 0,
// English.
int SettingsManager::LanguageIndex(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  switch (language) {
    case L::Belarusian:
    case L::Russian:
      return 1;
    case L::French:
      return 2;
    case L::German:
      return 3;
    case L::Italian:
      return 4;
    case L::Turkish:
      return 5;
    case L::Spanish:
      return 6;
    default:  // English and every other language
      return 0;
  }
}

void SettingsManager::SetLanguage(int index) {
  PlayerPrefs::SetInt("Language", index);
  PlayerPrefs::Save();
}

void SettingsManager::SetMapQuality(int index) {
  PlayerPrefs::SetInt("mapObj", index);
  PlayerPrefs::Save();
}

float SettingsManager::ClampVolume(float value) {
  // NaN is tested first because it fails both comparisons below and would be returned unchanged.
  if (std::isnan(value)) return 1.0f;
  if (value < 0.0f) return 0.0f;
  if (value > 1.0f) return 1.0f;
  return value;
}

void SettingsManager::SetVolume(float value, bool save) {
  const float volume = ClampVolume(value);
  // Also true for NaN, which is unequal to everything, so it is reported like 1.5, which becomes
  // 1.
  if (volume != value) {
    engine::Log::Warning("Sound volume {} is outside 0..1; {} is used", value, volume);
  }
  engine::AudioListener::SetVolume(volume);
  if (save) {
    PlayerPrefs::SetFloat("soundVolume", volume);
    PlayerPrefs::Save();
  }
}

// An index without a profile returns before the save, so it is not stored. A missing volume skips
// only the switch, and the choice is still stored for later.
void SettingsManager::SetVolumeProfile(int index, bool save) {
  if (globalVolumeProfiles.empty() || index < 0 ||
      static_cast<std::size_t>(index) >= globalVolumeProfiles.size()) {
    return;
  }
  if (engine::Volume* volume = globalVolume.get()) {
    volume->SetProfile(globalVolumeProfiles[static_cast<std::size_t>(index)]);
    // The new profile brings its own bloom state, which would otherwise replace the user's choice.
    GetBloom();
  }
  if (save) {
    PlayerPrefs::SetInt("VolumeProfile", index);
    PlayerPrefs::Save();
  }
}

void SettingsManager::SetBloom(bool enable, bool save) {
  if (engine::Volume* volume = globalVolume.get()) {
    engine::Bloom* bloom = nullptr;
    // A profile may have no bloom effect; then only the stored value can change.
    if (volume->profile() && volume->profile()->TryGet(bloom)) bloom->SetActive(enable);
  }
  if (save) {
    PlayerPrefs::SetInt("Bloom", enable ? 1 : 0);
    PlayerPrefs::Save();
  }
}

// Switching on uses the shadow type set for this component, not a fixed one.
void SettingsManager::SetShadows(bool enable, bool save) {
  if (engine::Light* light = shadowLight.get())
    light->SetShadows(enable ? typeShadows : engine::LightShadows::None);
  if (save) {
    PlayerPrefs::SetInt("Shadows", enable ? 1 : 0);
    PlayerPrefs::Save();
  }
}

// Concerns the rendering profile, not the sound volume. A missing key selects profile 1, as in
// Start.
void SettingsManager::GetVolume() {
  SetVolumeProfile(PlayerPrefs::GetInt("VolumeProfile", 1), false);
}

void SettingsManager::GetShadows() {
  if (PlayerPrefs::HasKey("Shadows")) {
    SetShadows(PlayerPrefs::GetInt("Shadows") == 1, false);
  } else {
    // The first run stores the default too, so LightShadowSettings, which reads the same key,
    // finds a 1.
    SetShadows(true, true);
  }
}

// A missing key means off. Nothing is saved, since this only brings a profile into line with the
// stored choice.
void SettingsManager::GetBloom() {
  SetBloom(PlayerPrefs::HasKey("Bloom") && PlayerPrefs::GetInt("Bloom") == 1, false);
}
