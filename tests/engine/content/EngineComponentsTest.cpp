/*
 * Checks that the engine's own components can be built from a document and that UI events written
 * there call registered methods. The fixture adds the engine types to the registry that already
 * holds the test types, so one document can mix both. A Probe on the Manager object serves as the
 * receiver, and its counters show which bound methods ran and how often. The last test looks at
 * the registration itself, with no document involved.
 */
#include <gtest/gtest.h>

#include "engine/content/EngineComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::LogCapture;

class EngineComponentsTest : public ContentTest {
 protected:
  // The base constructor has already registered the test types. This adds the engine types to the
  // same registry before a test body can call Install.
  EngineComponentsTest() { engine::RegisterEngineComponents(registry); }
};

TEST_F(EngineComponentsTest, SceneSetsEngineComponentsAndBindsUiEventsToMethods) {
  Write("meshes/quad.obj", kQuadObj);
  // The bindings cover three ways of calling: Poke takes no argument, Add gets the fixed 3 from
  // the document, and SetRatioValue gets the value that the slider sends.
  Write("scenes/ui.scene.json", R"({"objects": [
    {"name": "Manager", "components": [{"type": "Test::Probe"}]},
    {"name": "Ground", "components": [{"type": "MeshFilter", "mesh": "meshes/quad.obj"},
        {"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]},
        {"type": "Light", "lightType": "Spot", "color": [1, 0, 0, 1], "cullingMask": [0, 4]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 0.5]},
        {"type": "Button", "targetGraphic": {"object": "Canvas/Back", "component": "Image"}, "onClick": [
          {"target": {"object": "Manager", "component": "Test::Probe"}, "method": "Poke"},
          {"target": {"object": "Manager", "component": "Test::Probe"}, "method": "Add", "argument": 3}]}]},
      {"name": "Slow", "components": [{"type": "RectTransform"},
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "onValueChanged": [
          {"target": {"object": "Manager", "component": "Test::Probe"}, "method": "SetRatioValue"},
          {"target": {"object": "Manager", "component": "Test::Probe"}, "method": "Poke"}]}]}]}
  ]})");
  engine::ContentModule& content = Install();
  LogCapture log;
  const auto roots = content.LoadDocument("scenes/ui.scene.json");
  // An unknown type, field or method would log a line, so silence shows that every name in the
  // document was understood.
  EXPECT_EQ(log.Lines().size(), 0u);
  ASSERT_EQ(roots.size(), 3u);

  GameObject& ground = *roots[1];
  ASSERT_NE(ground.GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);
  EXPECT_EQ(ground.GetComponent<engine::BoxCollider>()->size(), glm::vec3(10, 1, 10));
  EXPECT_EQ(ground.GetComponent<engine::Light>()->type(), engine::LightType::Spot);
  // The document lists layer numbers, not a bit pattern: [0, 4] sets bits 0 and 4, which makes 17.
  EXPECT_EQ(ground.GetComponent<engine::Light>()->cullingMask(), engine::LayerMask::Of({0, 4}));

  Probe* manager = roots[0]->GetComponent<Probe>();
  auto* button = roots[2]->transform().Find("Back")->gameObject().GetComponent<engine::Button>();
  auto* slider = roots[2]->transform().Find("Slow")->gameObject().GetComponent<engine::Slider>();
  // Stops the test here if a component is absent, because the lines below use both pointers.
  ASSERT_NE(button, nullptr);
  ASSERT_NE(slider, nullptr);
  EXPECT_NE(button->targetGraphic(), nullptr);
  EXPECT_EQ(manager->pokes, 0);  // setting the slider's value from the document calls nobody
  // One click runs both bindings: Poke raises pokes to 1, and Add raises count from 0 to 3.
  button->onClick().Invoke();
  EXPECT_EQ(manager->pokes, 1);
  EXPECT_EQ(manager->count, 3);
  // Moving from 1 to 0.25 runs both slider bindings: the new value lands in ratio, and Poke brings
  // pokes from 1 to 2.
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(manager->ratio, 0.25f);
  EXPECT_EQ(manager->pokes, 2);

  // Bindings to a destroyed target do nothing.
  engine::DestroyImmediate(*roots[0]);
  // manager points at a destroyed component from here on and must not be read again. The test
  // passes when both calls return without reaching the old target.
  button->onClick().Invoke();
  // Uses a value other than the current 0.25, so that there is a change to announce.
  slider->SetValue(0.5f);
}

TEST_F(EngineComponentsTest, BadBindingsAreNamedAndSkipped) {
  // The first binding names a method that Probe does not register, the second leaves out the
  // number that Add needs, and the third is sound.
  Write("scenes/ui.scene.json", R"({"objects": [
    {"name": "Manager", "components": [{"type": "Test::Probe"}]},
    {"name": "Back", "components": [{"type": "Button", "onClick": [
      {"target": {"object": "Manager", "component": "Test::Probe"}, "method": "Explode"},
      {"target": {"object": "Manager", "component": "Test::Probe"}, "method": "Add"},
      {"target": {"object": "Manager", "component": "Test::Probe"}, "method": "Poke"}]}]}]})");
  engine::ContentModule& content = Install();
  LogCapture log;
  const auto roots = content.LoadDocument("scenes/ui.scene.json");
  // One error for each of the two bad bindings and none for the good one. The messages carry the
  // index within onClick, so the faulty entry can be found in the file.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(
      "objects[1].components[0].onClick[0].method: Test::Probe has no bindable method \"Explode\""));
  EXPECT_TRUE(log.Contains("onClick[1].argument: method \"Add\" needs an \"argument\""));
  // The good binding stands last, so a poke count of 1 shows that the faults before it did not end
  // the reading of the list.
  roots[1]->GetComponent<engine::Button>()->onClick().Invoke();
  EXPECT_EQ(roots[0]->GetComponent<Probe>()->pokes, 1);
}

TEST_F(EngineComponentsTest, EveryEngineComponentIsRegisteredWithoutReservedFieldNames) {
  LogCapture log;
  // The fixture's own registry already holds these types, and adding them again would be a repeat.
  // A new registry, made after the capture starts, shows only what a first registration logs.
  engine::ComponentRegistry fresh;
  engine::RegisterEngineComponents(fresh);
  EXPECT_EQ(log.Lines().size(), 0u);  // no reserved names, nothing registered twice
  // The list is kept by hand, so a newly registered component is covered only once its name is
  // added here.
  for (const char* name :
       {"Transform",   "SphereCollider", "BoxCollider",   "CapsuleCollider", "MeshCollider", "Rigidbody",
        "MeshFilter",  "MeshRenderer",   "LineRenderer",  "Camera",          "Light",        "ParticleSystem",
        "Volume",      "AudioSource",    "AudioListener", "Canvas",          "CanvasScaler", "RectTransform",
        "CanvasGroup", "Image",          "Text",          "Button",          "Toggle",       "ToggleGroup",
        "Slider",      "Dropdown"}) {
    // Printing the name tells which component is absent, since every pass of the loop fails on the
    // same line.
    EXPECT_NE(fresh.Find(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace content_test
