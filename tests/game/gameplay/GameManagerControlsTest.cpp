/*
 * Exercises the driving scene's player controls on a running engine: the time-scale slider, the
 * skeleton view, UI visibility, restart and scene changes. Each test builds a GameManagerScene,
 * acts through direct manager calls or virtual buttons, and then checks the effect on other
 * objects such as the mixer, the camera or the canvas groups. Tests that load scenes install
 * CallbackLoader, which calls back into Build for index 1, so every such load creates a fresh set
 * of objects and overwrites the pointers held by the scene and the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Application.h"
#include "tests/game/gameplay/GameManagerScene.h"

namespace {

using gameplay_test::GameManagerScene;
using Norvane::QB_GameManager;

TEST(GameManagerControls, TheSliderIsTheTimeScaleAndItsValueClampedTo01IsThePitch) {
  struct Case {
    float value;
    float timeScale;
    float pitch;
  };
  // The values cover the inside of the range, the overflow and the lower edge: 0.25 passes through
  // unchanged, 2.0 keeps its time scale but gives pitch 1.0, and 0.0 stops time with pitch 0.
  for (const Case c : {Case{0.25f, 0.25f, 0.25f}, Case{2.0f, 2.0f, 1.0f}, Case{0.0f, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.value);
    GameManagerScene scene;
    QB_GameManager& gm = scene.Build(GameManagerScene::Options{.sliderValue = c.value});
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.timeScale) << "applied at creation";
    EXPECT_FLOAT_EQ(scene.pitch(), c.pitch);

    // Passing through 1.0 first means the last two checks can only hold if ChangeTimeScale applies
    // the value again. The slider is set without notifying, so the explicit call is what carries
    // the value over.
    scene.slider->SetValueWithoutNotify(1.0f);
    gm.ChangeTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(scene.pitch(), 1.0f);
    scene.slider->SetValueWithoutNotify(c.value);
    gm.ChangeTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.timeScale);
    EXPECT_FLOAT_EQ(scene.pitch(), c.pitch);
  }
}

TEST(GameManagerControls, ShowSkeletonTogglesTheViewAndTheCameraFollowsOnlyWithItHiddenAtFullSpeed) {
  struct Case {
    float timeScale;
    bool followWhenHidden;
  };
  for (const Case c : {Case{1.0f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.timeScale);
    GameManagerScene scene;
    QB_GameManager& gm = scene.Build(GameManagerScene::Options{.sliderValue = c.timeScale});
    scene.Tick();  // Start
    engine::MeshRenderer* renderer = gm.skeletonRenderer.get();
    ASSERT_NE(renderer, nullptr);
    ASSERT_FALSE(renderer->enabled());
    // This holds at time scale 0.5 as well, so the false expected at the end of the second case
    // comes from the toggles and not from the starting state.
    ASSERT_TRUE(scene.camera->followTargetYRotation);

    scene.Click("ShowSkeleton");
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(scene.manager->skeleton().IsShown());
    EXPECT_FALSE(scene.camera->followTargetYRotation);

    auto& input = scene.runtime().Module<engine::InputModule>();
    // The click is taken apart here to show that the toggle acts on release: the frame with the
    // button down must leave the view shown.
    input.SetVirtualButton("ShowSkeleton", true);
    scene.Tick();
    EXPECT_TRUE(renderer->enabled()) << "a press alone changes nothing";
    input.SetVirtualButton("ShowSkeleton", false);
    scene.Tick();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(scene.camera->followTargetYRotation, c.followWhenHidden);
  }
}

TEST(GameManagerControls, WithoutAnOrbitCameraTheTogglesLeaveTheFollowFlagAlone) {
  GameManagerScene scene;
  QB_GameManager& gm = scene.Build(GameManagerScene::Options{.withCamera = false});
  scene.Tick();
  scene.Click("ShowSkeleton");
  // scene.camera is null in this test, so only the renderer and the canvas group can be checked.
  EXPECT_TRUE(gm.skeletonRenderer->enabled());
  gm.ChangeVisibility();
  EXPECT_EQ(scene.group->alpha(), 0.0f);
}

TEST(GameManagerControls, ChangeVisibilityShowsOnlyAFullyHiddenUiAndFadesTheButton) {
  GameManagerScene scene;
  QB_GameManager& gm = scene.Build();
  // An alpha of 0.3 is neither shown nor hidden. It counts as visible, so the first toggle goes to
  // 0 and the second to 1, without ever returning to 0.3.
  scene.group->SetAlpha(0.3f);  // set elsewhere
  gm.ChangeVisibility();
  EXPECT_EQ(scene.group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(scene.buttonGroup->alpha(), 0.15f);
  EXPECT_FALSE(scene.camera->followTargetYRotation);

  gm.ChangeVisibility();
  EXPECT_EQ(scene.group->alpha(), 1.0f);
  EXPECT_EQ(scene.buttonGroup->alpha(), 1.0f);
  EXPECT_TRUE(scene.camera->followTargetYRotation);

  // Shown again in slow motion: the camera still does not follow.
  gm.ChangeVisibility();
  // The slowdown must be applied while the UI is hidden, because the next toggle looks at the time
  // scale when it decides whether the camera follows.
  scene.slider->SetValueWithoutNotify(0.5f);
  gm.ChangeTimeScale();
  gm.ChangeVisibility();
  EXPECT_EQ(scene.group->alpha(), 1.0f);
  EXPECT_FALSE(scene.camera->followTargetYRotation);
}

/// A build list of two scenes, the second ("drive") built by a callback.
class CallbackLoader : public engine::SceneLoader {
 public:
  // The callback runs inside Load, so whatever it captures must stay alive for as long as scenes
  // can be loaded.
  explicit CallbackLoader(std::function<void()> build) : build_(std::move(build)) {}
  int SceneCount() const override { return 2; }
  int BuildIndexOf(const std::string& name) const override {
    return name == "drive" ? 1 : name == "menu" ? 0 : -1;
  }
  std::string NameOf(int buildIndex) const override { return buildIndex == 1 ? "drive" : "menu"; }
  bool Load(int buildIndex) override {
    ++loads;
    lastIndex = buildIndex;
    // Index 0 builds nothing and still succeeds, so a menu load is only recorded in the counters.
    if (buildIndex == 1) build_();
    return true;
  }
  int loads = 0;
  int lastIndex = -1;

 private:
  std::function<void()> build_;
};

TEST(GameManagerControls, RestartWaitsForTheNormalFixThenDestroysTheCarAndReloadsTheScene) {
  GameManagerScene scene;
  scene.WriteStandardCars();
  QB_GameManager* gm = nullptr;
  CallbackLoader loader([&] { gm = &scene.Build(); });
  scene.runtime().SetSceneLoader(&loader);
  ASSERT_TRUE(scene.runtime().LoadSceneNow(1));
  ASSERT_TRUE(gm->carIns);
  // The reload overwrites gm, so these references are taken beforehand. They test false once their
  // objects are destroyed.
  const engine::Ref<engine::GameObject> firstCar = gm->carIns;
  const engine::Ref<QB_GameManager> first(gm);
  ASSERT_FALSE(scene.skinning->normalsUpdated);
  EXPECT_FALSE(gm->CanRestart());

  // Released in the first frame: the normal fix sets its flag at the end of the next frame.
  scene.Click("Restart");
  // The single load counted here is the LoadSceneNow call above.
  EXPECT_EQ(loader.loads, 1) << "pressed before normalsUpdated: nothing";
  EXPECT_TRUE(firstCar);
  ASSERT_TRUE(scene.skinning->normalsUpdated);

  scene.Click("Restart");
  EXPECT_EQ(loader.loads, 2);
  EXPECT_EQ(loader.lastIndex, 1) << "the active scene again";
  EXPECT_FALSE(first) << "the old manager went with the old scene";
  EXPECT_FALSE(firstCar);
  ASSERT_TRUE(gm->carIns) << "the new scene spawned the stored car anew";
  EXPECT_EQ(scene.manager->softBodiesCount(), 1);
}

TEST(GameManagerControls, WithoutACarRestartDoesNotWaitForANormalFixThatNeverRuns) {
  GameManagerScene scene;
  scene.WriteStandardCars();
  // Stored before the load, since Build spawns the car. Index 2 of car 0 is "Missing", which gives
  // no car.
  engine::PlayerPrefs::SetInt("CurrentCarModificationItem", 2);  // in the catalogue, no template
  QB_GameManager* gm = nullptr;
  CallbackLoader loader([&] { gm = &scene.Build(); });
  scene.runtime().SetSceneLoader(&loader);
  ASSERT_TRUE(scene.runtime().LoadSceneNow(1));
  ASSERT_FALSE(gm->carIns);
  EXPECT_TRUE(gm->CanRestart());
  scene.Click("Restart");
  EXPECT_EQ(loader.loads, 2);
}

TEST(GameManagerControls, MenuLoadsBuildIndexOneAndChangeSceneTheGivenIndex) {
  GameManagerScene scene;
  QB_GameManager* gm = nullptr;
  CallbackLoader loader([&] { gm = &scene.Build(); });
  scene.runtime().SetSceneLoader(&loader);
  ASSERT_TRUE(scene.runtime().LoadSceneNow(1));
  gm->ChangeScene(0);
  scene.Tick();
  EXPECT_EQ(loader.lastIndex, 0);
  // Scene 0 has no manager, so scene 1 is loaded again to point gm at a live one.
  ASSERT_TRUE(scene.runtime().LoadSceneNow(1));
  gm->Menu();
  scene.Tick();
  EXPECT_EQ(loader.lastIndex, 1);
}

}  // namespace
