/*
 * Drives the demo's game manager through runtime ticks and checks its effect on the objects wired
 * to it: time scale and mixer pitch, panel alpha, skeleton view, soft-body and constraint steps,
 * and scene reload. DemoObjects builds those objects inside the fixture's runtime and activates
 * the driver last, because the driver reads its fields as soon as it is created. Button actions
 * answer to the release, so they take one tick down and one tick up. Two further tests work from
 * JSON: one loads a scene document written to a temporary folder, the other scans the shipped
 * scenes' collision masks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/GameRegistration.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_GameManagerDEMO.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"
#include "tests/game/softbody/SoftBodyScene.h"
#include "tests/support/TempDir.h"

namespace {

using Norvane::QB_ConstraintsManager;
using Norvane::QB_GameManagerDEMO;
using Norvane::QB_SoftBody;
using Norvane::QB_SoftBodyManager;
using Norvane::QB_SoftBodySkinningManager;

constexpr float kFrame = 1.0f / 60.0f;

/// Builds the demo scene's objects in code: the managers, a slider (0..2), a mixer with "PitchBend",
/// a canvas group, an inactive car (a three-node body, or none) and the driver with the skeleton
/// view's filter and renderer, wired as the scene document wires them.
struct DemoObjects {
  // Held by shared ownership together with the driver. The raw pointers below only refer to
  // objects in the scene and must not be used once that scene has been replaced.
  std::shared_ptr<engine::AudioMixer> mixer;
  QB_SoftBodyManager* manager = nullptr;
  QB_ConstraintsManager* constraints = nullptr;
  QB_SoftBodySkinningManager* skinning = nullptr;
  engine::Slider* slider = nullptr;
  engine::CanvasGroup* group = nullptr;
  // Stays null when built without a car.
  engine::GameObject* car = nullptr;
  QB_GameManagerDEMO* driver = nullptr;

  explicit DemoObjects(float sliderValue = 1.0f, bool withCar = true) {
    mixer = engine::AudioMixer::Create("Demo");
    // The same name as the driver's default pitchParameterName, which DemoObjects leaves
    // untouched.
    mixer->ExposeParameter("PitchBend", engine::MixerParameterTarget::Pitch, 1.0f);
    engine::GameObject& managers = engine::GameObject::Create("Managers");
    manager = &managers.AddComponent<QB_SoftBodyManager>();
    // Layer 3 holds the nodes' own triggers; with it in the mask, faces could collide with the
    // nodes of soft bodies.
    manager->collisionLayers = engine::LayerMask::Everything().Without(3);
    constraints = &managers.AddComponent<QB_ConstraintsManager>();
    skinning = &managers.AddComponent<QB_SoftBodySkinningManager>();
    slider = &engine::GameObject::Create("Slider").AddComponent<engine::Slider>();
    // Raised before the value is set, so that the 2.0 used by the time scale test is within range.
    slider->SetMaxValue(2.0f);
    // No notification, so a changed time scale can only come from the driver itself.
    slider->SetValueWithoutNotify(sliderValue);
    group = &engine::GameObject::Create("Panel").AddComponent<engine::CanvasGroup>();

    if (withCar) {
      car = &engine::GameObject::Create("Car");
      // Left inactive on purpose: activating the car is the driver's job, and the body builds on
      // activation, when its truss is already set.
      car->SetActive(false);
      car->transform().SetPosition(glm::vec3(0, 5, 0));
      car->AddComponent<QB_SoftBody>().truss = softbody_test::LineTruss(3);
    }

    engine::GameObject& object = engine::GameObject::Create("GameManager");
    // An inactive object holds back the driver's creation work while its fields are filled in.
    // SetActive(true) at the end then runs it inside this constructor, so tests see its effects
    // before any tick.
    object.SetActive(false);
    object.AddComponent<engine::MeshFilter>();
    object.AddComponent<engine::MeshRenderer>();
    driver = &object.AddComponent<QB_GameManagerDEMO>();
    driver->timeScaleSlider = slider;
    driver->mixer = mixer;
    driver->softBodyManager = manager;
    driver->constraintsManager = constraints;
    driver->canvasGroup = group;
    driver->car = car;
    object.SetActive(true);
  }

  float pitch() const {
    // Starts at a value no test expects, so a read that leaves it untouched shows up as a failure.
    float value = -1.0f;
    mixer->GetFloat("PitchBend", value);
    return value;
  }
};

class GameManagerDEMOTest : public testing::Test {
 protected:
  // Declared before the runtime, which takes its path; members are destroyed in reverse order, so
  // the folder also outlives the runtime.
  testing_support::TempDir data;
  engine::Runtime runtime{engine::RuntimeOptions{.dataFolder = data.path()}};

  engine::InputModule& input() { return runtime.Module<engine::InputModule>(); }
  /// Presses a virtual button in one frame and releases it in the next.
  void Click(const std::string& button) {
    // Each state needs a tick of its own: setting and clearing the button between two ticks would
    // leave no frame in which it was down.
    input().SetVirtualButton(button, true);
    runtime.Tick(kFrame);
    input().SetVirtualButton(button, false);
    runtime.Tick(kFrame);
  }
};

TEST_F(GameManagerDEMOTest, CreationAppliesTheSliderStartsTheCarAndTheNormalFix) {
  DemoObjects scene(1.0f);
  EXPECT_TRUE(scene.car->activeSelf());
  EXPECT_EQ(scene.manager->softBodiesCount(), 1) << "the car's body built and registered on activation";
  EXPECT_EQ(scene.driver->softBodySkinningManager.get(), scene.skinning);
  EXPECT_EQ(scene.driver->pitchParameterName, "PitchBend");
  // False right after creation and true two ticks later: the fix is spread over frames, which the
  // restart test depends on.
  EXPECT_FALSE(scene.skinning->normalsUpdated);
  runtime.Tick(kFrame);
  runtime.Tick(kFrame);
  EXPECT_TRUE(scene.skinning->normalsUpdated) << "the normal fix ran to its end";
  EXPECT_EQ(engine::Screen::targetFrameRate(), 60);
}

TEST_F(GameManagerDEMOTest, SliderValueIsTheTimeScaleAndClampedPitch) {
  struct Case {
    float value;
    float timeScale;
    float pitch;
  };
  // Pitch follows the slider only up to 1: a value of 2 doubles the time scale but leaves the
  // pitch at 1, while 0 takes both to 0.
  for (const Case c : {Case{0.25f, 0.25f, 0.25f}, Case{2.0f, 2.0f, 1.0f}, Case{0.0f, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.value);
    DemoObjects scene(c.value, /*withCar=*/false);
    // The time scale is global and still holds the previous case's value when the next scene is
    // built, so this also shows that creation overwrites it.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.timeScale) << "applied at creation";
    EXPECT_FLOAT_EQ(scene.pitch(), c.pitch);

    // Going to 1 and back shows that each call reads the slider afresh, in both directions.
    scene.slider->SetValueWithoutNotify(1.0f);
    scene.driver->ChangeTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(scene.pitch(), 1.0f);
    scene.slider->SetValueWithoutNotify(c.value);
    scene.driver->ChangeTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.timeScale);
    EXPECT_FLOAT_EQ(scene.pitch(), c.pitch);
  }
}

TEST_F(GameManagerDEMOTest, ChangeVisibilityShowsOnlyAFullyHiddenPanel) {
  DemoObjects scene;
  // Half transparent counts as visible, so the first call hides the panel. Only an alpha of 0
  // leads to showing it: 0.5, 0, 1, 0.
  scene.group->SetAlpha(0.5f);
  scene.driver->ChangeVisibility();
  EXPECT_EQ(scene.group->alpha(), 0.0f);
  scene.driver->ChangeVisibility();
  EXPECT_EQ(scene.group->alpha(), 1.0f);
  scene.driver->ChangeVisibility();
  EXPECT_EQ(scene.group->alpha(), 0.0f);
}

TEST_F(GameManagerDEMOTest, FixedStepsRunTheSoftBodyAndConstraintStepsOnlyWithARegisteredBody) {
  DemoObjects empty(1.0f, /*withCar=*/false);
  // Ten frames are about 0.17 s of play, enough for at least one fixed step, as the next check
  // confirms; without one the checks after it would prove nothing.
  for (int frame = 0; frame < 10; ++frame) runtime.Tick(kFrame);
  EXPECT_GT(runtime.time().fixedStepCount, 0);
  // The flag starts out true and the constraint step clears it, so it records whether that step
  // has run.
  EXPECT_TRUE(empty.constraints->constraintsDirty()) << "no body: the constraint step never ran";
  EXPECT_TRUE(empty.manager->nodes.empty());

  // A body that registers later is stepped from then on: it falls under gravity.
  engine::GameObject& late = engine::GameObject::Create("Late");
  // Same order as for the car: the truss must be in place before activation builds and registers
  // the body.
  late.SetActive(false);
  late.transform().SetPosition(glm::vec3(0, 5, 0));
  late.AddComponent<QB_SoftBody>().truss = softbody_test::LineTruss(3);
  late.SetActive(true);
  ASSERT_EQ(empty.manager->softBodiesCount(), 1);
  for (int frame = 0; frame < 10; ++frame) runtime.Tick(kFrame);
  EXPECT_FALSE(empty.constraints->constraintsDirty());
  EXPECT_LT(empty.manager->nodes[0].position.y, 5.0f);
  EXPECT_LT(late.transform().position().y, 5.0f) << "the body's transforms follow its nodes";
}

TEST_F(GameManagerDEMOTest, ShowSkeletonTogglesTheHiddenSkeletonView) {
  DemoObjects scene;
  runtime.Tick(kFrame);  // Start
  auto* renderer = scene.driver->gameObject().GetComponent<engine::MeshRenderer>();
  auto* filter = scene.driver->gameObject().GetComponent<engine::MeshFilter>();
  ASSERT_EQ(scene.driver->skeletonRenderer.get(), renderer);
  ASSERT_NE(filter->sharedMesh(), nullptr);
  // The filter shows the manager's own mesh object, not a copy, so the pointers are equal.
  EXPECT_EQ(filter->sharedMesh(), scene.manager->skeleton().mesh());
  EXPECT_FALSE(renderer->enabled()) << "hidden at start";

  Click("ShowSkeleton");
  EXPECT_TRUE(renderer->enabled());
  EXPECT_TRUE(scene.manager->skeleton().IsShown());
  // The second toggle is split into its two frames to show that the view changes on the release
  // and not on the press.
  input().SetVirtualButton("ShowSkeleton", true);
  runtime.Tick(kFrame);
  EXPECT_TRUE(renderer->enabled()) << "a press alone changes nothing";
  input().SetVirtualButton("ShowSkeleton", false);
  runtime.Tick(kFrame);
  EXPECT_FALSE(renderer->enabled());
}

/// A build list of one scene, built by a callback.
class CallbackLoader : public engine::SceneLoader {
 public:
  explicit CallbackLoader(std::function<void()> build) : build_(std::move(build)) {}
  int SceneCount() const override { return 2; }
  // The demo scene sits at index 1, so a reload of the active scene cannot be mistaken for a load
  // of index 0.
  int BuildIndexOf(const std::string& name) const override { return name == "demo" ? 1 : -1; }
  std::string NameOf(int buildIndex) const override { return buildIndex == 1 ? "demo" : "other"; }
  bool Load(int buildIndex) override {
    ++loads;
    lastIndex = buildIndex;
    // Builds the scene within the call, so its objects exist by the time Load returns.
    build_();
    return true;
  }
  int loads = 0;
  int lastIndex = -1;

 private:
  std::function<void()> build_;
};

TEST_F(GameManagerDEMOTest, RestartReloadsTheActiveSceneWithoutWaitingForTheNormalFix) {
  std::unique_ptr<DemoObjects> scene;
  // `scene` is captured by reference and replaced on each load, so reads through it after a reload
  // reach the new objects.
  CallbackLoader loader([&] { scene = std::make_unique<DemoObjects>(); });
  runtime.SetSceneLoader(&loader);

  input().SetVirtualButton("Restart", true);
  runtime.Tick(kFrame);  // pressed before the scene exists
  ASSERT_TRUE(runtime.LoadSceneNow(1));
  // Refs are taken now because the reload replaces `scene`. They test false once their object is
  // destroyed, which a raw pointer could not show.
  const engine::Ref<QB_GameManagerDEMO> first(scene->driver);
  const engine::Ref<QB_SoftBodySkinningManager> firstSkinning(scene->skinning);
  // Guards the premise of the test: had the fix already finished, the reload would not be
  // interrupting anything.
  ASSERT_FALSE(scene->skinning->normalsUpdated);

  // Released in the first frame of the scene: the normal fix started at creation sets its flag
  // only at the end of the next frame, so it is still running when the reload is asked for.
  input().SetVirtualButton("Restart", false);
  runtime.Tick(kFrame);
  // One load from LoadSceneNow and one from the release, both complete by the end of this tick.
  EXPECT_EQ(loader.loads, 2);
  EXPECT_EQ(loader.lastIndex, 1);
  EXPECT_FALSE(first) << "the old driver went with the old scene";
  EXPECT_FALSE(firstSkinning);
  ASSERT_NE(scene->driver, nullptr);
  EXPECT_EQ(scene->manager->softBodiesCount(), 1) << "the new scene's car started afresh";

  runtime.Tick(kFrame);
  EXPECT_EQ(loader.loads, 2) << "no release, no reload";
}

TEST(GameManagerDEMODocument, FieldsAndUiBindingsComeFromTheSceneDocument) {
  testing_support::TempDir dir;
  const auto root = dir.path() / "content";
  std::filesystem::create_directories(root / "audio");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before anything loads it.
  std::ofstream(root / "audio" / "demo.mixer.json")
      << R"({"parameters": {"PitchBend": {"target": "Pitch", "default": 1}}})";
  engine::ComponentRegistry registry;
  // Component types and loaders are registered before LoadDocument, since the document names its
  // components by type string.
  engine::RegisterEngineComponents(registry);
  RegisterGameComponents(registry);
  engine::Runtime runtime(engine::RuntimeOptions{.contentRoot = root, .dataFolder = dir.path() / "data"});
  engine::ContentModule& content = engine::ContentModule::Install(runtime, registry);
  RegisterGameLoaders(content);
  // The slider and the button name GameManager, which comes last, so references must resolve
  // across the whole document and not just backwards. The driver is given no car.
  std::ofstream(root / "demo.scene.json") << R"({"objects": [
    {"name": "Managers", "components": [{"type": "Norvane::QB_SoftBodyManager"},
      {"type": "Norvane::QB_ConstraintsManager"}, {"type": "Norvane::QB_SoftBodySkinningManager"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0}], "children": [
        {"name": "Slow", "components": [{"type": "RectTransform"},
          {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5, "onValueChanged": [
            {"target": {"object": "GameManager", "component": "Norvane::QB_GameManagerDEMO"},
             "method": "ChangeTimeScale"}]}]}]},
      {"name": "Hide", "components": [{"type": "RectTransform"}, {"type": "Button", "onClick": [
        {"target": {"object": "GameManager", "component": "Norvane::QB_GameManagerDEMO"},
         "method": "ChangeVisibility"}]}]}]},
    {"name": "GameManager", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
      {"type": "Norvane::QB_GameManagerDEMO", "mixer": "audio/demo.mixer.json", "pitchParameterName": "PitchBend",
       "timeScaleSlider": {"object": "Canvas/Panel/Slow", "component": "Slider"},
       "softBodyManager": {"object": "Managers", "component": "Norvane::QB_SoftBodyManager"},
       "constraintsManager": {"object": "Managers", "component": "Norvane::QB_ConstraintsManager"},
       "canvasGroup": {"object": "Canvas/Panel", "component": "CanvasGroup"}}]}
  ]})";
  engine::LogCapture log;
  const auto roots = content.LoadDocument("demo.scene.json");
  // Roots come back in document order: Managers, Canvas, GameManager. The indices used below
  // depend on it.
  ASSERT_EQ(roots.size(), 3u);
  auto* driver = roots[2]->GetComponent<QB_GameManagerDEMO>();
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // A missing car is logged, but not as an error, and the rest of the start-up still takes place.
  EXPECT_TRUE(log.Contains("no car to start"));
  ASSERT_NE(driver->mixer, nullptr);
  ASSERT_NE(driver->timeScaleSlider.get(), nullptr);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << "the slider was applied at creation";

  // SetValue notifies, unlike SetValueWithoutNotify, so this passes through the document's
  // onValueChanged binding to ChangeTimeScale.
  driver->timeScaleSlider->SetValue(0.75f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.75f);
  float pitch = 0.0f;
  ASSERT_TRUE(driver->mixer->GetFloat("PitchBend", pitch));
  EXPECT_FLOAT_EQ(pitch, 0.75f);

  auto* hide = roots[1]->transform().Find("Hide")->gameObject().GetComponent<engine::Button>();
  ASSERT_NE(hide, nullptr);
  // The document starts the panel at alpha 0, so one click through the binding shows it.
  hide->onClick().Invoke();
  EXPECT_EQ(driver->canvasGroup->alpha(), 1.0f);
}

}  // namespace

namespace {

/// Every component entry of `type` anywhere in a document.
void CollectComponents(const nlohmann::json& j, const std::string& type,
                       std::vector<const nlohmann::json*>& out) {
  if (j.is_object()) {
    // A match does not end the search: its own values are visited too, so nested entries are
    // found. The collected pointers refer into the document, which must outlive them.
    if (const auto it = j.find("type"); it != j.end() && *it == type) out.push_back(&j);
    for (const auto& [key, value] : j.items()) CollectComponents(value, type, out);
  } else if (j.is_array()) {
    for (const auto& value : j) CollectComponents(value, type, out);
  }
}

TEST(ShippedScenes, EverySoftBodyManagerKeepsTheNodeTriggerLayerOutOfItsCollisionMask) {
  const auto root = testing_support::ContentDir();
  std::ifstream list(root / "build.json");
  ASSERT_TRUE(list) << "no build list under " << root;
  const nlohmann::json build = nlohmann::json::parse(list);
  int managers = 0;
  for (const auto& scene : build.at("scenes")) {
    const std::string path = scene.at("path");
    SCOPED_TRACE(path);
    std::ifstream file(root / path);
    ASSERT_TRUE(file);
    // Local to this pass, like `found`, whose pointers lead into it.
    const nlohmann::json document = nlohmann::json::parse(file);
    std::vector<const nlohmann::json*> found;
    CollectComponents(document, "Norvane::QB_SoftBodyManager", found);
    for (const nlohmann::json* manager : found) {
      ++managers;
      // Without the field the mask is every layer, the nodes' own layer 3 with it.
      ASSERT_TRUE(manager->contains("collisionLayers"));
      const auto layers = manager->at("collisionLayers").get<std::vector<int>>();
      EXPECT_EQ(std::count(layers.begin(), layers.end(), 3), 0);
      // An empty list would pass the check above while leaving the bodies nothing to collide with.
      EXPECT_FALSE(layers.empty());
    }
  }
  // Without a minimum count, the test would pass if the search found no manager at all.
  EXPECT_GE(managers, 1) << "the demo scene has one";
}

}  // namespace
