/*
 * Turns the rows and states of the panel's controls into engine quality settings and keeps them in
 * the preference store. Awake prepares the controls, LoadSettings puts the stored values into
 * them, and ApplyCurrentSettings pushes the result to the engine. The controls hold the only copy
 * of the settings: applying and saving both read them back, so nothing else has to be kept in
 * step. Static tables translate a row into an engine value, and the setters that need the pipeline
 * asset do nothing when Pipeline returns null.
 */
#include "game/menu/GraphicsSettingsManager.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/StandardPipelineAsset.h"
#include "engine/services/Application.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"

using engine::PlayerPrefs;

namespace {

// Old options are cleared first because AddOptions alone would put the new ones after them, and
// the row numbers would no longer match the value tables.
void Fill(engine::Dropdown* dropdown, const std::vector<std::string>& options) {
  if (!dropdown) return;
  dropdown->ClearOptions();
  dropdown->AddOptions(options);
}

// The sign test has to come before the cast, since a negative int would become a huge unsigned
// number. With four rows, index 3 gives the last row, while 4 and -1 both give `other`.
template <class T, std::size_t N>
T Row(const std::array<T, N>& rows, T other, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? rows[static_cast<std::size_t>(index)] : other;
}

// A missing dropdown counts as row 0, so applying and saving still work without it.
int Value(const engine::Ref<engine::Dropdown>& d) {
  return d ? d->value() : 0;
}
bool IsOn(const engine::Ref<engine::Toggle>& t) {
  return t && t->isOn();
}
int Stored(bool on) {
  return on ? 1 : 0;
}

// The default row counts only while the key is missing from the store.
void Restore(const engine::Ref<engine::Dropdown>& d, std::string_view key, int defaultValue) {
  if (d) d->SetValue(PlayerPrefs::GetInt(key, defaultValue));
}
// Only a stored 1 switches the toggle on; a missing key reads as 0 and leaves it off.
void Restore(const engine::Ref<engine::Toggle>& t, std::string_view key) {
  if (t) t->SetIsOn(PlayerPrefs::GetInt(key, 0) == 1);
}

}  // namespace

// The option lists are filled before the stored rows are selected, because a row number has no
// meaning in an empty list.
void GraphicsSettingsManager::Awake() {
  InitializeUIComponents();
  LoadSettings();
}

void GraphicsSettingsManager::InitializeUIComponents() {
  InitializeFpsDropdown();
  InitializeTextureQualityDropdown();
  InitializeAntiAliasingDropdown();
  InitializeShadowQualityDropdown();
  InitializeRenderScaleDropdownDropdown();
  InitializeEventListeners();
}

// The row is what gets stored, not the frame rate: choosing 144 stores 3 under "FpsLimit".
void GraphicsSettingsManager::InitializeFpsDropdown() {
  Fill(fpsDropdown.get(), {"60", "90", "120", "144", "240"});
}
void GraphicsSettingsManager::InitializeTextureQualityDropdown() {
  Fill(textureQualityDropdown.get(), {"Low", "Medium", "High", "Ultra"});
}
void GraphicsSettingsManager::InitializeAntiAliasingDropdown() {
  Fill(antiAliasingDropdown.get(), {"None", "MSAA x2", "MSAA x4"});
}
// The row order must match the tables in ShadowDistanceFor and ShadowCascadesFor; reorder all
// three together.
void GraphicsSettingsManager::InitializeShadowQualityDropdown() {
  Fill(shadowQualityDropdown.get(), {"Low", "Medium", "High", "Ultra"});
}
void GraphicsSettingsManager::InitializeRenderScaleDropdownDropdown() {
  Fill(renderScaleDropdown.get(), {"Low", "Medium", "High", "Ultra"});
}

void GraphicsSettingsManager::InitializeEventListeners() {
  // The listeners die with this component: each checks it still exists.
  const engine::Ref<GraphicsSettingsManager> self(this);
  // Turns a setter's member pointer into a listener. Both `self` and `fn` are captured by value,
  // as the listener is called long after this method has returned.
  const auto onInt = [self](void (GraphicsSettingsManager::*fn)(int)) {
    return [self, fn](int v) {
      if (GraphicsSettingsManager* m = self.get()) (m->*fn)(v);
    };
  };
  const auto onBool = [self](void (GraphicsSettingsManager::*fn)(bool)) {
    return [self, fn](bool v) {
      if (GraphicsSettingsManager* m = self.get()) (m->*fn)(v);
    };
  };
  if (auto* d = textureQualityDropdown.get())
    d->onValueChanged().AddListener(onInt(&GraphicsSettingsManager::SetTextureQuality));
  if (auto* d = antiAliasingDropdown.get())
    d->onValueChanged().AddListener(onInt(&GraphicsSettingsManager::SetAntiAliasing));
  if (auto* d = shadowQualityDropdown.get())
    d->onValueChanged().AddListener(onInt(&GraphicsSettingsManager::SetShadowQuality));
  if (auto* d = renderScaleDropdown.get())
    d->onValueChanged().AddListener(onInt(&GraphicsSettingsManager::SetRenderScaleQuality));
  if (auto* t = vsyncToggle.get())
    t->onValueChanged().AddListener(onBool(&GraphicsSettingsManager::SetVSync));
  if (auto* t = hdrToggle.get()) t->onValueChanged().AddListener(onBool(&GraphicsSettingsManager::SetHDR));
  if (auto* t = lodBiasToggle.get())
    t->onValueChanged().AddListener(onBool(&GraphicsSettingsManager::SetLODBias));
  if (auto* t = shadowsToggle.get())
    t->onValueChanged().AddListener(onBool(&GraphicsSettingsManager::SetShadows));
}

// With an empty store the shadows start at row 2 (High) and the render scale at row 1 (Medium),
// while the other dropdowns take their first row and the toggles are off. Applying comes last
// because it reads the controls restored here.
void GraphicsSettingsManager::LoadSettings() {
  Restore(fpsDropdown, "FpsLimit", 0);
  Restore(textureQualityDropdown, "TextureQuality", 0);
  Restore(antiAliasingDropdown, "AntiAliasing", 0);
  Restore(shadowQualityDropdown, "ShadowQuality", 2);
  Restore(renderScaleDropdown, "RenderScale", 1);
  Restore(vsyncToggle, "VSync");
  Restore(hdrToggle, "HDR");
  Restore(lodBiasToggle, "LODBias");
  Restore(realtimeLightsToggle, "RealtimeLights");
  Restore(shadowsToggle, "Shadows");
  ApplyCurrentSettings();
}

// The pipeline setters write to the asset of the level that is active when they run. Moving the
// level switch ahead of them could send the values to another level's asset.
void GraphicsSettingsManager::ApplyCurrentSettings() {
  SetTextureQuality(Value(textureQualityDropdown));
  SetAntiAliasing(Value(antiAliasingDropdown));
  SetShadowQuality(Value(shadowQualityDropdown));
  SetRenderScaleQuality(Value(renderScaleDropdown));
  SetVSync(IsOn(vsyncToggle));
  SetHDR(IsOn(hdrToggle));
  SetLODBias(IsOn(lodBiasToggle));
  SetShadows(IsOn(shadowsToggle));  // last: it switches the quality level
}

// Stores row numbers and 0 or 1 flags, not engine values, so an edited value table also takes
// effect for choices stored earlier. One flush at the end covers all keys.
void GraphicsSettingsManager::SaveSettings() {
  PlayerPrefs::SetInt("FpsLimit", Value(fpsDropdown));
  PlayerPrefs::SetInt("TextureQuality", Value(textureQualityDropdown));
  PlayerPrefs::SetInt("AntiAliasing", Value(antiAliasingDropdown));
  PlayerPrefs::SetInt("ShadowQuality", Value(shadowQualityDropdown));
  PlayerPrefs::SetInt("RenderScale", Value(renderScaleDropdown));
  PlayerPrefs::SetInt("VSync", Stored(IsOn(vsyncToggle)));
  PlayerPrefs::SetInt("HDR", Stored(IsOn(hdrToggle)));
  PlayerPrefs::SetInt("LODBias", Stored(IsOn(lodBiasToggle)));
  PlayerPrefs::SetInt("RealtimeLights", Stored(IsOn(realtimeLightsToggle)));
  PlayerPrefs::SetInt("Shadows", Stored(IsOn(shadowsToggle)));
  PlayerPrefs::Save();
}

void GraphicsSettingsManager::OnApplyButtonClicked() {
  ApplyCurrentSettings();
  SaveSettings();
}

// The limit falls as the quality rises: Low gives 2, Medium 1, and High and Ultra share 0. An
// index without a row gives 1, the same as Medium.
int GraphicsSettingsManager::TextureLimitFor(int qualityIndex) {
  return Row(std::array<int, 4>{2, 1, 0, 0}, 1, qualityIndex);
}
// Row 0 gives 1 sample, which means no multisampling, row 1 gives 2 and row 2 gives 4. The
// dropdown offers no row 3; it would give 1, like the fallback.
int GraphicsSettingsManager::SampleCountFor(int aaIndex) {
  return Row(std::array<int, 4>{1, 2, 4, 1}, 1, aaIndex);
}
float GraphicsSettingsManager::ShadowDistanceFor(int qualityIndex) {
  return Row(std::array<float, 4>{30.0f, 50.0f, 70.0f, 100.0f}, 50.0f, qualityIndex);
}
// Medium and High both use 2 cascades, so they differ only in distance, 50 against 70.
int GraphicsSettingsManager::ShadowCascadesFor(int qualityIndex) {
  return Row(std::array<int, 4>{1, 2, 2, 4}, 2, qualityIndex);
}
// Row 1, the default of an empty store, gives 0.6, whereas an index without a row gives 0.8, the
// value of High.
float GraphicsSettingsManager::RenderScaleFor(int qualityIndex) {
  return Row(std::array<float, 4>{0.4f, 0.6f, 0.8f, 1.0f}, 0.8f, qualityIndex);
}

// Looked up on each call and not cached, because SetShadows can change the level and with it the
// asset. The cast gives null both for another pipeline type and for no pipeline.
engine::StandardPipelineAsset* GraphicsSettingsManager::Pipeline() {
  return dynamic_cast<engine::StandardPipelineAsset*>(engine::QualitySettings::renderPipeline());
}

void GraphicsSettingsManager::SetTextureQuality(int qualityIndex) {
  engine::QualitySettings::SetMasterTextureLimit(TextureLimitFor(qualityIndex));
}

void GraphicsSettingsManager::SetAntiAliasing(int aaIndex) {
  if (engine::StandardPipelineAsset* p = Pipeline()) p->SetMsaaSampleCount(SampleCountFor(aaIndex));
}

void GraphicsSettingsManager::SetShadowQuality(int qualityIndex) {
  if (engine::StandardPipelineAsset* p = Pipeline()) {
    p->SetShadowDistance(ShadowDistanceFor(qualityIndex));
    p->SetShadowCascadeCount(ShadowCascadesFor(qualityIndex));
  }
}

void GraphicsSettingsManager::SetRenderScaleQuality(int qualityIndex) {
  if (engine::StandardPipelineAsset* p = Pipeline()) p->SetRenderScale(RenderScaleFor(qualityIndex));
}

// Goes to the quality settings directly, so unlike the HDR switch it does not depend on the
// pipeline type.
void GraphicsSettingsManager::SetVSync(bool isEnabled) {
  engine::QualitySettings::SetVSyncCount(isEnabled ? 1 : 0);
}

void GraphicsSettingsManager::SetHDR(bool isEnabled) {
  if (engine::StandardPipelineAsset* p = Pipeline()) p->SetSupportsHDR(isEnabled);
}

// Off does not mean zero: it leaves a bias of 0.5, half the value used when on.
void GraphicsSettingsManager::SetLODBias(bool isEnabled) {
  engine::QualitySettings::SetLodBias(isEnabled ? 1.0f : 0.5f);
}

// The pipeline is only tested here and nothing is written to it.
void GraphicsSettingsManager::SetShadows(bool isEnabled) {
  if (Pipeline()) engine::QualitySettings::SetQualityLevel(isEnabled ? 1 : 0);
}
