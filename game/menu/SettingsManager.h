#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/services/SystemLanguage.h"

namespace engine {
class Volume;
class VolumeProfile;
}  // namespace engine

/// The settings service: owns the general player settings (screen size, quality level, frame
/// rate, language, map-object quality, sound volume, post-processing profile, bloom and light
/// shadows). Every instance survives scene loads; the first one created is `Instance`, the one the
/// settings panel talks to. At its start it applies every stored setting and stores the first-run
/// value of each missing key; each setter applies one value at once and, when `save` is true,
/// stores its key and flushes the preference store.
///
/// Keys: "ScreenRes", "mapObj", "Graph", "FPS", "Language", "soundVolume", "VolumeProfile",
/// "Bloom" and "Shadows" (light shadows, 1 on). "Language" and "mapObj" are stored only.
class SettingsManager : public engine::Component {
 public:
  /// The screen size captured at this instance's start (width, height in pixels).
  glm::vec2 screenRect{0.0f, 0.0f};
  /// Editor-set post-processing profiles; the index is the "VolumeProfile" value.
  std::vector<std::shared_ptr<engine::VolumeProfile>> globalVolumeProfiles;
  /// The active volume found at start (may be none).
  engine::Ref<engine::Volume> globalVolume;
  /// The light whose shadows "Shadows" switches (editor-set, may be none).
  engine::Ref<engine::Light> shadowLight;
  /// Shadow type used when shadows are on.
  engine::LightShadows typeShadows = engine::LightShadows::None;

  /// The first instance created (null before one exists or once it is destroyed).
  static SettingsManager* Instance();

  /// Screen size choice: 0 half, 1 three quarters, 2 full size of `screenRect`, applied in
  /// full-screen mode; any other value applies nothing. Stores "ScreenRes" = a when `save`.
  void SetResolution(int a, bool save);
  void SetQuality(int a, bool save);
  /// 1 -> 60, 2 -> 120, anything else -> 30 frames per second; stores the choice `a`.
  void SetFPS(int a, bool save);
  void SetLanguage(int index);
  void SetMapQuality(int index);
  /// Master volume of the audio listener. A value that is not finite or lies outside 0..1 is
  /// clamped (non-finite: NaN and +inf give 1, -inf gives 0) and the clamped value is stored.
  void SetVolume(float value, bool save);
  /// An index outside the profile list applies and stores nothing.
  void SetVolumeProfile(int index, bool save);
  void SetBloom(bool enable, bool save);
  void SetShadows(bool enable, bool save);
  /// `SetVolumeProfile` with the stored "VolumeProfile" (1 when absent), not stored.
  void GetVolume();
  /// The start's "Shadows" step on its own.
  void GetShadows();
  /// Re-applies the stored bloom choice ("Bloom" == 1) without storing.
  void GetBloom();

  /// The width and height that choice `a` gives for a screen of `screen` pixels; none for a
  /// choice other than 0, 1, 2.
  static std::optional<glm::ivec2> ResolutionFor(int a, glm::vec2 screen);
  /// Target frame rate of a frame-rate choice.
  static int FrameRateFor(int a);
  /// The language index stored on a first run.
  static int LanguageIndex(engine::SystemLanguage language);
  /// The volume as applied: clamped into 0..1 (see SetVolume).
  static float ClampVolume(float value);

  const char* TypeName() const override { return "SettingsManager"; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Ref<SettingsManager> instance_;
};
