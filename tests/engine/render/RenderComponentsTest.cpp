/*
 * Checks render components through their public calls: which input a setter corrects or refuses,
 * which materials, meshes and profiles are shared and which are private copies, and what
 * RenderWorld lists. Tests that need game objects build a Runtime first and keep it until the end.
 * RenderWorld lists a line renderer or light once it is added and drops it when it is disabled.
 * The particle test advances time by hand with Runtime::Tick. Where bad input is meant to be
 * reported, a LogCapture counts the messages.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/AdditionalLightData.h"
#include "engine/render/Bloom.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/StandardPipelineAsset.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"

namespace {

using namespace engine;

TEST(LineRendererTest, TwoWorldPointsWithWidthsAndMaterial) {
  Runtime rt;
  GameObject& go = GameObject::Create("Link");
  go.transform().SetPosition({10, 0, 0});
  auto& line = go.AddComponent<LineRenderer>();
  EXPECT_EQ(line.positionCount(), 2);
  EXPECT_TRUE(line.useWorldSpace());
  line.SetSharedMaterial(Material::Create("Highlight"));
  line.SetStartWidth(0.01f);
  line.SetEndWidth(0.01f);
  line.SetPosition(0, {1, 2, 3});
  line.SetPosition(1, {4, 5, 6});
  // In world space the stored point comes back unchanged, so the object's offset of 10 on x plays
  // no part.
  EXPECT_EQ(line.WorldPosition(1), glm::vec3(4, 5, 6));
  line.SetUseWorldSpace(false);
  // The same stored point is now taken as local to the object, giving 4 + 10 = 14 on x. Switching
  // the mode does not convert points that were set before.
  EXPECT_EQ(line.WorldPosition(1), glm::vec3(14, 5, 6));
  EXPECT_EQ(line.sharedMaterial()->name(), "Highlight");
  {
    LogCapture log;
    // Two positions mean the valid indices are 0 and 1, so index 2 is refused with one logged
    // error.
    line.SetPosition(2, {0, 0, 0});
    EXPECT_EQ(log.Count(LogLevel::Error, "out of range"), 1u);
  }
  auto& world = rt.Module<RenderWorld>();
  ASSERT_EQ(world.lineRenderers().size(), 1u);
  line.SetEnabled(false);
  EXPECT_TRUE(world.lineRenderers().empty());
}

TEST(LightTest, ShadowModesEnableAndPipelineData) {
  Runtime rt;
  GameObject& go = GameObject::Create("Sun");
  auto& light = go.AddComponent<Light>();
  go.AddComponent<AdditionalLightData>();
  EXPECT_EQ(light.shadows(), LightShadows::None);
  // The raw number 2 must keep meaning Soft; renumbering the enumerators would break this test.
  light.SetShadows(static_cast<LightShadows>(2));
  EXPECT_EQ(light.shadows(), LightShadows::Soft);
  // A negative intensity is clamped to zero.
  light.SetIntensity(-1.0f);
  EXPECT_EQ(light.intensity(), 0.0f);
  auto& world = rt.Module<RenderWorld>();
  EXPECT_EQ(world.lights().size(), 1u);
  light.SetEnabled(false);
  EXPECT_TRUE(world.lights().empty());
  // Takes effect at once, without a tick, and removes this one component while the Light on the
  // same object stays.
  DestroyImmediate(*go.GetComponent<AdditionalLightData>());
  EXPECT_EQ(go.GetComponent<AdditionalLightData>(), nullptr);
  EXPECT_NE(go.GetComponent<Light>(), nullptr);
}

TEST(RendererMaterialsTest, SharedListsAreSharedAndMaterialsArePrivateCopies) {
  Runtime rt;
  auto paint = Material::Create("Paint");
  auto glass = Material::Create("Glass");
  auto& a = GameObject::Create("A").AddComponent<MeshRenderer>();
  auto& b = GameObject::Create("B").AddComponent<MeshRenderer>();
  a.SetSharedMaterials({paint, glass});
  b.SetSharedMaterials({paint});

  a.sharedMaterials()[0]->SetColor(Color::red);  // shared: both renderers show it
  EXPECT_EQ(b.sharedMaterial()->color(), Color::red);

  auto own = b.material();  // private copy, made once
  EXPECT_NE(own.get(), paint.get());
  // A second call must return the copy made by the first; a fresh copy per call would lose the
  // changes made through the earlier one.
  EXPECT_EQ(b.material().get(), own.get());
  own->SetColor(Color::blue);
  EXPECT_EQ(paint->color(), Color::red);

  // Swapping one slot of a copied list (the broken-window step).
  auto list = a.sharedMaterials();
  auto broken = Material::Create("Broken");
  // The list was copied with auto, so this write changes a local list. The renderer takes the new
  // slot only through the SetSharedMaterials call below, and slot 0 must still hold the very same
  // paint object.
  list[1] = broken;
  a.SetSharedMaterials(list);
  EXPECT_EQ(a.sharedMaterials()[1].get(), broken.get());
  EXPECT_EQ(a.sharedMaterials()[0].get(), paint.get());
}

TEST(MeshFilterTest, MeshCopiesASharedMeshOnceAndDrawnMeshSkipsDestroyed) {
  Runtime rt;
  GameObject& go = GameObject::Create("Body");
  auto& filter = go.AddComponent<MeshFilter>();
  auto& renderer = go.AddComponent<MeshRenderer>();
  auto asset = Mesh::Create("Asset");
  asset->SetVertices(std::vector<glm::vec3>{{-1, 0, 0}, {1, 2, 0}});
  asset->RecalculateBounds();
  filter.SetSharedMesh(asset);
  go.transform().SetPosition({0, 0, 5});
  // The vertices span -1 to 1 on x and 0 to 2 on y, so the mesh centre is (0, 1, 0); the object's
  // position adds 5 on z.
  EXPECT_EQ(renderer.bounds().center, glm::vec3(0, 1, 5));

  const auto own = filter.mesh();
  EXPECT_NE(own.get(), asset.get());
  EXPECT_EQ(filter.mesh().get(), own.get());
  // After the first mesh() call the filter holds the copy in place of the asset, so sharedMesh()
  // returns the copy as well.
  EXPECT_EQ(filter.sharedMesh().get(), own.get());

  // The pointer in own still refers to the mesh, yet the renderer must stop offering it for
  // drawing straight away, with no tick in between.
  Destroy(*own);
  EXPECT_EQ(renderer.drawnMesh(), nullptr);
}

TEST(TextureSpriteTest, PixelsValidateAndSpritesStayInsideTheirTexture) {
  auto tex = Texture2D::Create(4, 2, TextureFormat::ARGB32, false);
  tex->SetFilterMode(FilterMode::Bilinear);
  tex->SetWrapMode(TextureWrapMode::Clamp);
  // One colour per pixel, row after row: 4 * 2 = 8 entries. The red one goes to index 1 * 4 + 3 =
  // 7, the last.
  std::vector<Color> pixels(8, Color::clear);
  pixels[1 * 4 + 3] = Color::red;  // row 1 (top), column 3
  ASSERT_TRUE(tex->SetPixels(pixels));
  // Taken after SetPixels, so the rise checked below must come from Apply itself.
  const auto version = tex->version();
  tex->Apply();
  EXPECT_GT(tex->version(), version);
  EXPECT_EQ(tex->GetPixel(3, 1), Color::red);
  EXPECT_EQ(tex->GetPixel(9, 9), Color::red);  // clamped
  {
    LogCapture log;
    // Seven colours for eight pixels: the whole call is refused, with one error.
    EXPECT_FALSE(tex->SetPixels(std::vector<Color>(7)));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }

  // The last argument is pixels per world unit. 100 / 4.8 is about 20.83, so 4 pixels come out 4 /
  // 20.83 = 0.192 units wide.
  auto sprite = Sprite::Create(tex, Rect(0, 0, 4, 2), {0.5f, 0.5f}, 100.0f / 4.8f);
  ASSERT_NE(sprite, nullptr);
  EXPECT_NEAR(sprite->worldSize().x, 4 * 4.8f / 100.0f, 1e-6f);
  LogCapture log;
  // The rectangle is x, y, width, height, so this one runs from column 1 to 5 in a texture 4 wide.
  // Together with the zero scale and the null texture below, that makes three refusals with one
  // error each.
  EXPECT_EQ(Sprite::Create(tex, Rect(1, 0, 4, 2)), nullptr);
  EXPECT_EQ(Sprite::Create(tex, Rect(0, 0, 4, 2), {0.5f, 0.5f}, 0.0f), nullptr);
  EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST(QualitySettingsTest, LevelsPipelineAssetAndGlobalValues) {
  Runtime rt;
  EXPECT_EQ(QualitySettings::names().size(), 3u);
  QualitySettings::SetQualityLevel(1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  {
    LogCapture log;
    // Three levels give indices 0 to 2, so 7 is refused with a warning and the current level stays
    // 1.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  }
  auto* pipeline = dynamic_cast<StandardPipelineAsset*>(QualitySettings::renderPipeline());
  ASSERT_NE(pipeline, nullptr);
  // A count that is not accepted falls to a lower one, here 3 to 2, while the cascade count below
  // is capped at 4.
  pipeline->SetMsaaSampleCount(3);
  EXPECT_EQ(pipeline->msaaSampleCount(), 2);
  pipeline->SetShadowCascadeCount(9);
  EXPECT_EQ(pipeline->shadowCascadeCount(), 4);
  QualitySettings::SetVSyncCount(0);
  QualitySettings::SetLodBias(0.5f);
  QualitySettings::SetMasterTextureLimit(2);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  EXPECT_EQ(QualitySettings::lodBias(), 0.5f);
  EXPECT_EQ(QualitySettings::masterTextureLimit(), 2);
}

TEST(VolumeTest, ProfileSwapKeepsTheObjectAndBloomSwitches) {
  Runtime rt;
  auto a = VolumeProfile::Create("A");
  auto b = VolumeProfile::Create("B");
  b->Add<Bloom>().SetActive(false);
  auto& volume = GameObject::Create("Global Volume").AddComponent<Volume>();
  volume.SetProfile(b);
  EXPECT_EQ(volume.profile().get(), b.get());
  Bloom* bloom = nullptr;
  ASSERT_TRUE(volume.profile()->TryGet(bloom));
  // The volume hands out the profile it was given, not a copy, so this change shows when read
  // through b.
  bloom->SetActive(true);
  EXPECT_TRUE(b->Get<Bloom>()->active());
  // A failed lookup also clears the pointer. It still held b's Bloom from above, so a caller
  // cannot go on using a stale result.
  EXPECT_FALSE(a->TryGet(bloom));
  EXPECT_EQ(bloom, nullptr);
}

TEST(ParticleSystemTest, PlayRecordsRequestsAndANonLoopingBurstEnds) {
  Runtime rt;
  GameObject& go = GameObject::Create("Glass");
  auto& ps = go.AddComponent<ParticleSystem>();  // plays on awake by default
  EXPECT_TRUE(ps.isPlaying());
  ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps.isStopped());

  ps.SetLoop(false);
  ps.SetDuration(1.0f);
  ps.SetRateOverTime(0.0f);
  ps.SetStartLifetime(0.5f);
  ps.SetBursts({{0.0f, 30}});
  // Adding the component already started playback, so later counts are compared with this baseline
  // rather than with zero.
  const auto requests = ps.playRequestCount();
  ps.Play();
  EXPECT_EQ(ps.playRequestCount(), requests + 1);
  // The burst is set for time 0, so its 30 particles exist right after Play, before the first
  // tick.
  EXPECT_EQ(ps.particleCount(), 30);
  ps.Play();  // already playing: no new request
  EXPECT_EQ(ps.playRequestCount(), requests + 1);

  for (int i = 0; i < 30; ++i) rt.Tick(1.0f / 60);  // 0.5 s: the burst has died
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());  // the cycle lasts 1 s
  // With the 30 ticks above this makes 61 / 60, about 1.017 s, just past the 1 s duration.
  for (int i = 0; i < 31; ++i) rt.Tick(1.0f / 60);
  EXPECT_FALSE(ps.isPlaying());
  // The rate over time is zero, so the burst is the only source, and without looping it fires
  // once.
  EXPECT_EQ(ps.emittedCount(), 30);
}

}  // namespace
