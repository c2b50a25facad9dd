/*
 * Moves settings between the preference store and the panel's controls, in both directions. Start
 * reads the stored keys into toggles and sliders; the handlers go the other way, turning control
 * state into an index, number or flag and handing it to SettingsManager, which applies and stores
 * it. The "control" and "SensitivitySetting" keys are written straight to the store here, yet
 * still only while a service instance exists.
 */
#include "game/menu/SettingsWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/services/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/menu/SettingsManager.h"

using engine::PlayerPrefs;

int SettingsWindow::ChosenIndex(const Toggles& toggles) {
  int chosen = 0;
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    // No break on a match, so a later toggle overwrites an earlier one: off, on, on gives 2. Empty
    // references are skipped but still take up an index. A result of 0 can mean either the first
    // toggle or none.
    if (const engine::Toggle* t = toggles[i].get(); t && t->isOn()) chosen = static_cast<int>(i);
  }
  return chosen;
}

void SettingsWindow::Restore(const Toggles& toggles, std::string_view key) {
  // An absent key must not reach GetInt, or the group would be switched to a default index instead
  // of keeping the scene's choice.
  if (!PlayerPrefs::HasKey(key)) return;
  const int index = PlayerPrefs::GetInt(key);
  // The order matters: the sign test comes before the cast, which would turn -1 into a huge index,
  // and the range test comes before the element is read. With 3 toggles, a stored 3 stops at the
  // second test.
  if (index < 0 || static_cast<std::size_t>(index) >= toggles.size() ||
      !toggles[static_cast<std::size_t>(index)]) {
    engine::Log::Warning("Settings panel: stored \"{}\" = {} has no toggle ({} toggles); left as it is", key,
                         index, toggles.size());
    return;
  }
  toggles[static_cast<std::size_t>(index)]->SetIsOn(true);
}

void SettingsWindow::Start() {
  Restore(ScreenToggles, "ScreenRes");
  Restore(GraphToggles, "Graph");
  Restore(mapOjectToggles, "mapObj");
  Restore(FPSToggles, "FPS");
  Restore(LanguageToggles, "Language");
  if (PlayerPrefs::HasKey("soundVolume")) {
    if (engine::Slider* s = musicVolume.get()) s->SetValue(PlayerPrefs::GetFloat("soundVolume"));
  }
  // Unlike the other controls, this slider has no key check: with nothing stored it is set to 10.
  if (engine::Slider* s = sensitivitySlider.get())
    s->SetValue(PlayerPrefs::GetFloat("SensitivitySetting", 10.0f));
  if (PlayerPrefs::HasKey("Shadows")) {
    if (engine::Toggle* t = shadowsToggle.get()) t->SetIsOn(PlayerPrefs::GetInt("Shadows") == 1);
  }
  Restore(volumeProfileToggles, "VolumeProfile");
  if (PlayerPrefs::HasKey("Bloom")) {
    if (engine::Toggle* t = bloomToggle.get()) t->SetIsOn(PlayerPrefs::GetInt("Bloom") == 1);
  }
  Restore(controlType, "control");
  ApplyLightStep();
}

void SettingsWindow::ApplyLightStep() {
  engine::Light* light = engine::FindObjectOfType<engine::Light>();
  if (!light) return;
  // An absent key counts as 1 here, so the light gets soft shadows even though Start leaves the
  // shadows toggle untouched in that case.
  light->SetShadows(PlayerPrefs::GetInt("Shadows", 1) == 1 ? engine::LightShadows::Soft
                                                           : engine::LightShadows::None);
}

void SettingsWindow::SetResolution() {
  if (SettingsManager* s = SettingsManager::Instance()) s->SetResolution(ChosenIndex(ScreenToggles), true);
}

void SettingsWindow::SetQuality() {
  if (SettingsManager* s = SettingsManager::Instance()) s->SetQuality(ChosenIndex(GraphToggles), true);
}

void SettingsWindow::SetFPS() {
  if (SettingsManager* s = SettingsManager::Instance()) s->SetFPS(ChosenIndex(FPSToggles), true);
}

void SettingsWindow::SetMapQuality() {
  if (SettingsManager* s = SettingsManager::Instance()) s->SetMapQuality(ChosenIndex(mapOjectToggles));
}

void SettingsWindow::SetLanguage() {
  if (SettingsManager* s = SettingsManager::Instance()) s->SetLanguage(ChosenIndex(LanguageToggles));
}

void SettingsWindow::SetVolumeProfile() {
  if (SettingsManager* s = SettingsManager::Instance())
    s->SetVolumeProfile(ChosenIndex(volumeProfileToggles), true);
}

void SettingsWindow::SetSoundVolume(float /*value*/) {
  SettingsManager* s = SettingsManager::Instance();
  const engine::Slider* slider = musicVolume.get();
  if (s && slider) s->SetVolume(slider->value(), true);
}

void SettingsWindow::SetBloom() {
  SettingsManager* s = SettingsManager::Instance();
  const engine::Toggle* toggle = bloomToggle.get();
  if (s && toggle) s->SetBloom(toggle->isOn(), true);
}

void SettingsWindow::SetShadows() {
  SettingsManager* s = SettingsManager::Instance();
  const engine::Toggle* toggle = shadowsToggle.get();
  if (!s || !toggle) return;
  s->SetShadows(toggle->isOn(), true);
  // Must follow SetShadows, which stores the "Shadows" value that this step reads back.
  ApplyLightStep();
}

void SettingsWindow::SetControll() {
  if (!SettingsManager::Instance()) return;
  PlayerPrefs::SetInt("control", ChosenIndex(controlType));
  PlayerPrefs::Save();
}

void SettingsWindow::OnSensitivitySliderChanged() {
  if (!SettingsManager::Instance()) return;
  if (const engine::Slider* s = sensitivitySlider.get())
    PlayerPrefs::SetFloat("SensitivitySetting", s->value());
}
