/*
 * Tests the graphics panel from its index tables to the engine state it changes. The fixture
 * creates the panel inactive, gives it its controls and then activates it, which restores stored
 * preferences or defaults and applies them. After that a control with a listener acts on
 * QualitySettings or the pipeline asset at once, while the preferences file is written through
 * OnApplyButtonClicked. Stored values and quality levels must therefore be set up before Build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/QualityState.h"
#include "engine/render/Screen.h"
#include "engine/render/StandardPipelineAsset.h"
#include "engine/services/Application.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "game/menu/GraphicsSettingsManager.h"
#include "tests/game/menu/MenuWorld.h"

namespace {

using engine::PlayerPrefs;
using G = GraphicsSettingsManager;

TEST(GraphicsTables, EveryRowAndTheOtherRow) {
  struct Case {
    int index;
    int textureLimit;
    int samples;
    float distance;
    int cascades;
    float scale;
  };
  // Rows 0 to 3 are regular levels; 4 and -1 lie on either side of them and share one fallback
  // row. That row equals none of the others: it has 1 sample like row 0, distance 50 like row 1
  // and scale 0.8 like row 2.
  const std::vector<Case> cases = {{0, 2, 1, 30, 1, 0.4f},  {1, 1, 2, 50, 2, 0.6f}, {2, 0, 4, 70, 2, 0.8f},
                                   {3, 0, 1, 100, 4, 1.0f}, {4, 1, 1, 50, 2, 0.8f}, {-1, 1, 1, 50, 2, 0.8f}};
  for (const Case& c : cases) {
    EXPECT_EQ(G::TextureLimitFor(c.index), c.textureLimit) << c.index;
    EXPECT_EQ(G::SampleCountFor(c.index), c.samples) << c.index;
    EXPECT_FLOAT_EQ(G::ShadowDistanceFor(c.index), c.distance) << c.index;
    EXPECT_EQ(G::ShadowCascadesFor(c.index), c.cascades) << c.index;
    EXPECT_FLOAT_EQ(G::RenderScaleFor(c.index), c.scale) << c.index;
  }
}

/// The graphics panel with its ten controls (toggles off, dropdowns empty), created on `Build`.
class GraphicsPanel : public testing::Test {
 protected:
  engine::Dropdown* Dropdown(const std::string& name) {
    return &world.Create(name).AddComponent<engine::Dropdown>();
  }
  engine::Toggle* Toggle(const std::string& name) {
    auto& t = world.Create(name).AddComponent<engine::Toggle>();
    // Sets the starting state without a change event, so that creating the control is not taken
    // for a user's click.
    t.SetIsOnWithoutNotify(false);
    return &t;
  }

  G& Build() {
    engine::GameObject& object = world.Create("Graphics");
    object.SetActive(false);  // the fields are set before its creation, as a scene sets them
    G& panel = object.AddComponent<G>();
    panel.fpsDropdown = Dropdown("Fps");
    panel.textureQualityDropdown = Dropdown("Texture");
    panel.antiAliasingDropdown = Dropdown("AntiAliasing");
    panel.shadowQualityDropdown = Dropdown("ShadowQuality");
    panel.renderScaleDropdown = Dropdown("RenderScale");
    panel.vsyncToggle = Toggle("VSync");
    panel.hdrToggle = Toggle("HDR");
    panel.lodBiasToggle = Toggle("LODBias");
    panel.realtimeLightsToggle = Toggle("Realtime");
    panel.shadowsToggle = Toggle("Shadows");
    // Activation makes the panel read and apply its settings, so the engine state can be checked
    // as soon as Build returns, without a tick.
    object.SetActive(true);
    return panel;
  }

  static engine::StandardPipelineAsset& Pipeline() {
    // The cast gives null for a missing pipeline or one of another type, so this helper is only
    // for tests whose current quality level has a StandardPipelineAsset. It asks again on each
    // call and so does not hold on to an asset after a change of level.
    return *dynamic_cast<engine::StandardPipelineAsset*>(engine::QualitySettings::renderPipeline());
  }

  menu_test::MenuWorld world;
};

TEST_F(GraphicsPanel, FirstCreationFillsTheDropdownsAppliesTheDefaultsAndStoresNothing) {
  // Starts from 1 so that the 0 expected below can only come from the panel.
  engine::QualitySettings::SetVSyncCount(1);
  G& panel = Build();
  EXPECT_EQ(panel.fpsDropdown->options().size(), 5u);
  EXPECT_EQ(panel.fpsDropdown->options()[3].text, "144");
  EXPECT_EQ(panel.antiAliasingDropdown->options()[2].text, "MSAA x4");
  EXPECT_EQ(panel.renderScaleDropdown->options()[3].text, "Ultra");

  // The defaults are chosen per control and do not form one table row: limit 2 belongs to index 0,
  // shadow distance 70 to index 2 and render scale 0.6 to index 1.
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 2);
  EXPECT_EQ(Pipeline().msaaSampleCount(), 1);
  EXPECT_FLOAT_EQ(Pipeline().shadowDistance(), 70.0f);
  EXPECT_EQ(Pipeline().shadowCascadeCount(), 2);
  EXPECT_FLOAT_EQ(Pipeline().renderScale(), 0.6f);
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
  EXPECT_FALSE(Pipeline().supportsHDR());
  // The LOD toggle is off here and gives 0.5; the next test has it on and gets 1.0.
  EXPECT_FLOAT_EQ(engine::QualitySettings::lodBias(), 0.5f);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  // If applying the defaults wrote these keys, a later start could not tell a default from a
  // choice the player saved.
  for (const char* key : {"FpsLimit", "TextureQuality", "AntiAliasing", "ShadowQuality", "RenderScale",
                          "VSync", "HDR", "LODBias", "RealtimeLights", "Shadows"})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(GraphicsPanel, StoredValuesAreRestoredAndApplied) {
  // What a seeded data folder gives; "Shadows" 1 (the settings service's first run) is quality 1.
  for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{{"TextureQuality", 3},
                                                                           {"AntiAliasing", 2},
                                                                           {"ShadowQuality", 0},
                                                                           {"RenderScale", 3},
                                                                           {"HDR", 1},
                                                                           {"VSync", 1},
                                                                           {"LODBias", 1},
                                                                           {"Shadows", 0},
                                                                           {"FpsLimit", 4}})
    PlayerPrefs::SetInt(key, value);
  G& panel = Build();
  EXPECT_EQ(panel.fpsDropdown->value(), 4);
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 0);
  // Stored index 2 means 4 samples, which agrees with the text "MSAA x4" at that place in the
  // dropdown.
  EXPECT_EQ(Pipeline().msaaSampleCount(), 4);
  EXPECT_FLOAT_EQ(Pipeline().shadowDistance(), 30.0f);
  EXPECT_EQ(Pipeline().shadowCascadeCount(), 1);
  EXPECT_FLOAT_EQ(Pipeline().renderScale(), 1.0f);
  EXPECT_TRUE(Pipeline().supportsHDR());
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 1);
  EXPECT_FLOAT_EQ(engine::QualitySettings::lodBias(), 1.0f);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(engine::Screen::targetFrameRate(), -1);  // "FpsLimit" is shown only

  // A second round in a reopened world: Shadows at 1 selects quality level 1, where the 0 stored
  // above left level 0.
  world.Reopen();
  PlayerPrefs::SetInt("Shadows", 1);
  Build();
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
}

TEST_F(GraphicsPanel, StoredIndicesOutsideTheListsStayInsideTheDropdowns) {
  PlayerPrefs::SetInt("TextureQuality", 7);
  PlayerPrefs::SetInt("AntiAliasing", -4);
  PlayerPrefs::SetInt("RenderScale", 99);
  G& panel = Build();
  // Stored indices are clamped before use: 7 and 99 become 3, and -4 becomes 0. The effects show
  // it too, since an index beyond the table, such as 4, would give texture limit 1 and render
  // scale 0.8 instead of the 0 and 1.0 expected here.
  EXPECT_EQ(panel.textureQualityDropdown->value(), 3);
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 0);
  EXPECT_EQ(panel.antiAliasingDropdown->value(), 0);
  EXPECT_EQ(Pipeline().msaaSampleCount(), 1);
  EXPECT_FLOAT_EQ(Pipeline().renderScale(), 1.0f);
}

TEST_F(GraphicsPanel, ControlsActAtOnceAndPersistOnlyThroughTheApplyButton) {
  G& panel = Build();
  // SetValue notifies the listeners, so the pipeline follows without a tick and without the Apply
  // button: index 3 gives distance 100 and 4 cascades.
  panel.shadowQualityDropdown->SetValue(3);
  EXPECT_FLOAT_EQ(Pipeline().shadowDistance(), 100.0f);
  EXPECT_EQ(Pipeline().shadowCascadeCount(), 4);
  panel.shadowsToggle->SetIsOn(true);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  panel.fpsDropdown->SetValue(3);  // "144": no listener, no frame rate
  EXPECT_EQ(engine::Screen::targetFrameRate(), -1);
  EXPECT_FALSE(PlayerPrefs::HasKey("ShadowQuality"));

  panel.OnApplyButtonClicked();
  // A separate store reads the file itself, which proves that Apply wrote to disk and not only to
  // memory. The fallback of -1 means that an expected 0 was really stored.
  const engine::PreferenceStore stored(world.data() / "preferences.json");
  EXPECT_EQ(stored.GetInt("FpsLimit", -1), 3);
  EXPECT_EQ(stored.GetInt("ShadowQuality", -1), 3);
  EXPECT_EQ(stored.GetInt("Shadows", -1), 1);
  // Apply saves controls nobody touched as well, with the value they currently show.
  EXPECT_EQ(stored.GetInt("TextureQuality", -1), 0);
  EXPECT_EQ(stored.GetInt("RealtimeLights", -1), 0);
  EXPECT_EQ(engine::Screen::targetFrameRate(), -1);
}

TEST_F(GraphicsPanel, PipelineSettersNeedTheFrontendsPipelineAsset) {
  auto& quality = world.runtime().Module<engine::QualityState>();
  // Two levels without a pipeline asset take the place of the usual ones. This has to come before
  // Build, because activation already applies settings to whatever level is current.
  quality.SetLevels({{"Plain", nullptr}, {"AlsoPlain", nullptr}});
  quality.SetLevel(0);
  G& panel = Build();
  panel.shadowsToggle->SetIsOn(true);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);  // no pipeline asset: no switch
  panel.textureQualityDropdown->SetValue(1);
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 1);  // global values still apply
  // There is no pipeline to read a sample count from, so the check is that the call returns
  // without touching one.
  panel.SetAntiAliasing(3);
  panel.SetTextureQuality(-1);
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 1);
}

}  // namespace
