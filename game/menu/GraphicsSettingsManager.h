#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
class StandardPipelineAsset;
class Toggle;
}  // namespace engine

/// The graphics panel: five text dropdowns and five toggles for the render quality. At creation it
/// fills the dropdowns, binds its listeners, restores every control from the preference store and
/// applies the current values; a change on a control with a listener applies at once, and the
/// apply button applies everything again and stores all ten keys ("FpsLimit", "TextureQuality",
/// "AntiAliasing", "ShadowQuality", "RenderScale", "VSync", "HDR", "LODBias", "RealtimeLights",
/// "Shadows"). Nothing is stored until then.
///
/// Multisampling, shadow distance and cascades, render scale and HDR go into the pipeline settings
/// asset of the current quality level, and only when that asset is the frontend's pipeline type;
/// the shadows toggle switches the quality level itself (1 on, 0 off) under the same test.
/// "FpsLimit" and "RealtimeLights" are stored and shown only (the latter is read by `Sun`).
class GraphicsSettingsManager : public engine::Component {
 public:
  engine::Ref<engine::Dropdown> fpsDropdown;
  engine::Ref<engine::Dropdown> textureQualityDropdown;
  engine::Ref<engine::Dropdown> antiAliasingDropdown;
  engine::Ref<engine::Dropdown> shadowQualityDropdown;
  engine::Ref<engine::Dropdown> renderScaleDropdown;
  engine::Ref<engine::Toggle> vsyncToggle;
  engine::Ref<engine::Toggle> hdrToggle;
  engine::Ref<engine::Toggle> lodBiasToggle;
  engine::Ref<engine::Toggle> realtimeLightsToggle;
  engine::Ref<engine::Toggle> shadowsToggle;

  void InitializeUIComponents();
  void InitializeFpsDropdown();
  void InitializeTextureQualityDropdown();
  void InitializeAntiAliasingDropdown();
  void InitializeShadowQualityDropdown();
  void InitializeRenderScaleDropdownDropdown();
  void InitializeEventListeners();
  void LoadSettings();
  void ApplyCurrentSettings();
  void SaveSettings();
  /// Bound to the apply button: applies, then stores.
  void OnApplyButtonClicked();

  void SetTextureQuality(int qualityIndex);
  void SetAntiAliasing(int aaIndex);
  void SetShadowQuality(int qualityIndex);
  void SetRenderScaleQuality(int qualityIndex);
  void SetVSync(bool isEnabled);
  void SetHDR(bool isEnabled);
  void SetLODBias(bool isEnabled);
  void SetShadows(bool isEnabled);

  // The value tables (an index outside the listed rows takes the last, "other" value).
  static int TextureLimitFor(int qualityIndex);
  static int SampleCountFor(int aaIndex);
  static float ShadowDistanceFor(int qualityIndex);
  static int ShadowCascadesFor(int qualityIndex);
  static float RenderScaleFor(int qualityIndex);

  const char* TypeName() const override { return "GraphicsSettingsManager"; }

 protected:
  void Awake() override;

 private:
  /// The current quality level's pipeline asset when it is the frontend's pipeline type, else null.
  static engine::StandardPipelineAsset* Pipeline();
};
