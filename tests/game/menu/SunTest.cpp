/*
 * Tests two components that read a lighting preference when they start: Sun, which keeps one of
 * two lights and destroys the other, and LightShadowSettings, which sets a light's shadow type. A
 * preference must be set before the component's first Tick, and SunScene already ticks inside its
 * constructor.
 */
#include <gtest/gtest.h>

#include "engine/render/AdditionalLightData.h"
#include "engine/render/Light.h"
#include "engine/services/Application.h"
#include "game/menu/LightShadowSettings.h"
#include "game/menu/Sun.h"
#include "tests/game/menu/MenuWorld.h"

namespace {

struct SunScene {
  explicit SunScene(menu_test::MenuWorld& world) {
    engine::GameObject& realtimeObject = world.Create("Realtime");
    engine::GameObject& bakedObject = world.Create("Baked");
    realtime = &realtimeObject.AddComponent<engine::Light>();
    baked = &bakedObject.AddComponent<engine::Light>();
    realtimeObject.AddComponent<engine::AdditionalLightData>();
    bakedObject.AddComponent<engine::AdditionalLightData>();
    // With the baked light off at first, the later check that the kept light is enabled shows that
    // Sun switched it on.
    baked->SetEnabled(false);
    engine::GameObject& sunObject = world.Create("Sun");
    // The object stays inactive until both lights are assigned, so that Sun does not start without
    // them.
    sunObject.SetActive(false);
    Sun& sun = sunObject.AddComponent<Sun>();
    sun.realtime = realtime;
    sun.baked = baked;
    sunObject.SetActive(true);
    world.Tick();
  }
  // A Ref turns false once its light is destroyed, so the tests can ask which light is left; a raw
  // pointer would dangle.
  engine::Ref<engine::Light> realtime;
  engine::Ref<engine::Light> baked;
};

TEST(SunLight, RealtimeLightsKeepsOneOfTheTwoLights) {
  // From 1 upwards the realtime light is kept, so 2 counts like 1; 0 and -1 keep the baked one.
  for (const int stored : {1, 2, 0, -1}) {
    menu_test::MenuWorld world;
    engine::PlayerPrefs::SetInt("RealtimeLights", stored);
    SunScene scene(world);
    const bool realtime = stored >= 1;
    EXPECT_EQ(static_cast<bool>(scene.realtime), realtime) << stored;
    EXPECT_EQ(static_cast<bool>(scene.baked), !realtime) << stored;
    engine::Light* kept = realtime ? scene.realtime.get() : scene.baked.get();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->enabled());
    // The additional data of the dropped light has to go with it, leaving one in the scene.
    EXPECT_EQ(engine::FindObjectsOfType<engine::AdditionalLightData>().size(), 1u) << stored;
    EXPECT_NE(kept->gameObject().GetComponent<engine::AdditionalLightData>(), nullptr);
  }
}

TEST(SunLight, MissingKeyKeepsTheBakedLightAndAMissingLightIsSkipped) {
  menu_test::MenuWorld world;
  SunScene scene(world);
  EXPECT_FALSE(scene.realtime);
  EXPECT_TRUE(scene.baked);
  engine::GameObject& lone = world.Create("Lone");
  // There is nothing to compare here: the check is that the Tick gets through a Sun whose lights
  // are both empty.
  lone.AddComponent<Sun>();  // no lights at all
  world.Tick();
}

TEST(LightShadows, SoftWhenShadowsReadsOneOrIsMissingElseNone) {
  // Here -1 means that no key is written. Only an exact 1 or a missing key gives soft shadows, so
  // 2 counts as off, unlike in the test of the realtime light.
  for (const int stored : {-1, 1, 0, 2}) {
    menu_test::MenuWorld world;
    if (stored >= 0) engine::PlayerPrefs::SetInt("Shadows", stored);
    auto& light = world.Create("Sun").AddComponent<engine::Light>();
    // Hard is neither of the two expected results, so the component must have set whatever is read
    // below.
    light.SetShadows(engine::LightShadows::Hard);
    world.Create("Settings").AddComponent<LightShadowSettings>().sunLight = &light;
    world.Create("NoLight").AddComponent<LightShadowSettings>();
    world.Tick();
    EXPECT_EQ(light.shadows(),
              stored == -1 || stored == 1 ? engine::LightShadows::Soft : engine::LightShadows::None)
        << stored;
  }
}

}  // namespace
