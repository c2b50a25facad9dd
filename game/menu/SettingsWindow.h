#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

/// The settings panel: groups of toggles, two sliders and two single toggles over the settings
/// service's values. At its start it restores every control from the stored values (switching a
/// control fires whatever the scene bound to its value change), then gives one light of the scene
/// its shadows. Each handler reads its control and passes the new value to the service's
/// `Instance` with storing on; without a service a handler changes nothing.
///
/// A toggle array is read as the index of the last toggle in array order that is on (0 when none
/// is on); a stored index outside its array leaves that control as the scene set it.
class SettingsWindow : public engine::Component {
 public:
  using Toggles = std::vector<engine::Ref<engine::Toggle>>;

  Toggles GraphToggles;              ///< quality level choices
  Toggles mapOjectToggles;           ///< map-object quality choices
  glm::vec2 screenRect{0.0f, 0.0f};  ///< not read
  Toggles ScreenToggles;             ///< screen size: 0 half, 1 three quarters, 2 full
  Toggles FPSToggles;                ///< frame rate: 1 = 60, 2 = 120, other = 30
  Toggles LanguageToggles;           ///< language index
  engine::Ref<engine::Slider> musicVolume;
  engine::Ref<engine::Slider> sensitivitySlider;
  engine::Ref<engine::Toggle> shadowsToggle;
  Toggles volumeProfileToggles;
  engine::Ref<engine::Toggle> bloomToggle;
  Toggles controlType;  ///< control-scheme choices

  void SetResolution();
  void SetQuality();
  void SetFPS();
  void SetMapQuality();
  void SetLanguage();
  void SetVolumeProfile();
  /// Ignores `value`: passes the current value of `musicVolume`.
  void SetSoundVolume(float value);
  void SetBloom();
  void SetShadows();
  /// Stores "control" (with a flush).
  void SetControll();
  /// Writes "SensitivitySetting" without flushing the store.
  void OnSensitivitySliderChanged();

  /// The index of the last toggle that is on; 0 when none is (or the array is empty).
  static int ChosenIndex(const Toggles& toggles);

  const char* TypeName() const override { return "SettingsWindow"; }

 protected:
  void Start() override;

 private:
  /// Switches on the toggle at the stored index of `key`, when the key is present and the index
  /// lies inside `toggles` (a warning line otherwise).
  static void Restore(const Toggles& toggles, std::string_view key);
  /// One light of the loaded scenes gets soft shadows when "Shadows" (default 1) is 1, else none.
  static void ApplyLightStep();
};
