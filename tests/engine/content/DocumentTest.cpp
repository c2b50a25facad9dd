/*
 * Checks how JSON documents, templates and data assets become live objects. Each test writes small
 * files into the temporary content folder, installs the content module, loads by path and compares
 * the result with what was written. Where messages matter, a LogCapture is created just ahead of
 * the steps being judged, so its counts cover those steps and moving it changes what is counted.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetCache.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/math/Quat.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

using DocumentTest = ContentTest;

// Car refers to a leaf that comes later in the document, so the reference can be resolved only
// once that object exists, and Awake has to wait until then.
TEST_F(DocumentTest, BuildsHierarchyPosesAndReferencesToLaterObjectsBeforeAwake) {
  Write("scenes/demo.scene.json", R"({"objects": [
    {"name": "Car", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": 8, "tag": "Player",
     "components": [{"type": "Test::Probe", "ratio": 0.75, "other": {"object": "Later/Deep/Leaf"},
                     "target": {"object": "Car/Body"}}],
     "children": [{"name": "Body", "position": [0, 0, 1], "scale": [2, 2, 2]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Test::Probe"}]},
    {"name": "Later", "children": [{"name": "Deep", "children": [
      {"name": "Leaf", "components": [{"type": "Test::Marker", "id": 1}, {"type": "Test::Probe", "enabled": false}]}]}]}
  ]})");
  engine::ContentModule& content = Install();
  LogCapture log;
  const auto roots = content.LoadDocument("scenes/demo.scene.json");
  // Counts lines of every level, so an unexpected warning fails the test as well as an error.
  EXPECT_EQ(log.Lines().size(), 0u);
  ASSERT_EQ(roots.size(), 3u);

  GameObject& car = *roots[0];
  EXPECT_EQ(car.layer(), 8);
  EXPECT_EQ(car.tag(), "Player");
  engine::Transform* body = car.transform().Find("Body");
  ASSERT_NE(body, nullptr);
  // Child pose is local: (0, 0, 1) turned 90 degrees about up is +X.
  EXPECT_NEAR(body->position().x, 2.0f, 1e-5f);
  // Car stands at (1, 2, 3), so the turned offset (1, 0, 0) gives x = 1 + 1 = 2 and leaves z at 3.
  EXPECT_NEAR(body->position().z, 3.0f, 1e-5f);
  EXPECT_NEAR(body->lossyScale().y, 2.0f, 1e-5f);

  Probe* probe = car.GetComponent<Probe>();
  // Find starts below the root, so the path is "Deep/Leaf", while a reference in a document starts
  // with the root's own name: "Later/Deep/Leaf".
  engine::Transform* leaf = roots[2]->transform().Find("Deep/Leaf");
  ASSERT_NE(leaf, nullptr);
  Probe* leafProbe = leaf->gameObject().GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  // The reference names an object but no component. The type of the field picks the Probe,
  // although a Marker stands first on that object.
  EXPECT_EQ(probe->other, leafProbe);
  EXPECT_EQ(probe->target, &body->gameObject());
  // The creation batch: Awake ran after every field of the document was set.
  EXPECT_TRUE(probe->awoke);
  // 0.75 can come only from the document: an Awake that ran too early would have seen 0, and one
  // that never ran would have left -1.
  EXPECT_FLOAT_EQ(probe->ratioAtAwake, 0.75f);
  EXPECT_EQ(probe->otherAtAwake, leafProbe);
  // A component that the document disables can still be the target of a reference.
  EXPECT_FALSE(leafProbe->enabled());
  // An inactive object's component wakes on its first activation, not before.
  Probe* hidden = roots[1]->GetComponent<Probe>();
  EXPECT_FALSE(roots[1]->activeSelf());
  EXPECT_FALSE(hidden->awoke);
  roots[1]->SetActive(true);
  EXPECT_TRUE(hidden->awoke);
}

// Each fault costs only the part it sits in: an unknown component is skipped, a bad field keeps
// its default, and the objects and fields around them are still built.
TEST_F(DocumentTest, BadPartsGiveOneLineEachNamingFileAndFieldAndTheRestLoads) {
  Write("scenes/demo.scene.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Test::Probe", "count": 3}]},
    {"name": "B", "components": [{"type": "Norvane::Nonexistent"}, {"type": "Test::Probe", "count": 4}]},
    {"name": "C", "components": [{"type": "Test::Probe", "ratio": "fast", "count": 5, "mesh": "meshes/missing.obj"}]}
  ]})");
  engine::ContentModule& content = Install();
  LogCapture log;
  const auto roots = content.LoadDocument("scenes/demo.scene.json");
  ASSERT_EQ(roots.size(), 3u);
  // A gives no error, B gives one for its unknown type, and C gives two, for ratio and for mesh:
  // three in all.
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains(
      "scenes/demo.scene.json: objects[1].components[0]: unknown component type \"Norvane::Nonexistent\""));
  EXPECT_TRUE(log.Contains("scenes/demo.scene.json: objects[2].components[0].ratio: expected a number"));
  EXPECT_TRUE(log.Contains(
      "scenes/demo.scene.json: objects[2].components[0].mesh: \"meshes/missing.obj\" not found"));
  // The Probe listed after the unknown component is still added, and is the only Probe on B.
  EXPECT_EQ(roots[1]->GetComponent<Probe>()->count, 4);
  EXPECT_EQ(roots[2]->GetComponent<Probe>()->count, 5);
  // The refused text leaves the field at its default of 0.
  EXPECT_FLOAT_EQ(roots[2]->GetComponent<Probe>()->ratio, 0.0f);
}

TEST_F(DocumentTest, MalformedJsonGivesOneLineWithThePositionAndBuildsNothing) {
  Write("scenes/broken.scene.json", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}");
  engine::ContentModule& content = Install();
  LogCapture log;
  EXPECT_TRUE(content.LoadDocument("scenes/broken.scene.json").empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("scenes/broken.scene.json"), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("line 2"), std::string::npos) << log.Lines()[0].text;
  // Checks the world as well as the returned list, since objects could have been created and then
  // not returned.
  EXPECT_TRUE(rt->world().roots().empty());
}

// The number follows JSON grammar but exceeds the largest double, about 1.8e308. nlohmann::json
// reports this as out_of_range and not as parse_error, so a handler for syntax errors alone would
// let it through.
TEST_F(DocumentTest, NumbersBeyondDoubleRangeAreAFaultOfTheDocumentNotACrash) {
  const char* huge = "1e99999";
  Write("scenes/huge.scene.json", std::string(R"({"objects": [{"name": "A", "position": [)") + huge + ", 0, 0]}]}");
  Write("meshes/huge.material.json", std::string(R"({"color": [)") + huge + ", 0, 0, 1]}");
  Write("build.json", std::string(R"({"scenes": )") + huge + "}");
  // Capture begins before Install because build.json is read there and gives the first of the
  // three messages.
  LogCapture log;
  engine::ContentModule& content = Install();
  EXPECT_EQ(content.buildList().count(), 0);
  EXPECT_TRUE(content.LoadDocument("scenes/huge.scene.json").empty());
  EXPECT_EQ(content.assets().Load("meshes/huge.material.json"), nullptr);
  // One message for each file: the build list, the scene and the material.
  EXPECT_EQ(log.Count(LogLevel::Error, "number overflow"), 3u);
  EXPECT_TRUE(rt->world().roots().empty());
}

TEST_F(DocumentTest, TemplateInstancesAreIndependentAndPlacedAtTheGivenPose) {
  // The wheel refers to "Box", the root of its own template, so every copy needs that reference
  // turned towards its own root.
  Write("Cars/Box/Base.template.json", R"({"objects": [
    {"name": "Box", "position": [5, 0, 0], "components": [{"type": "Test::Probe", "ratio": 2}],
     "children": [{"name": "Wheel", "position": [0, 0, 1],
                   "components": [{"type": "Test::Probe", "other": {"object": "Box"}}]}]}]})");
  Install();
  const auto tmpl = engine::Resources::Load<engine::Template>("Cars/Box/Base");
  ASSERT_NE(tmpl, nullptr);
  // The short name and the full file name lead to the same object, not to two equal ones: the
  // pointers are compared.
  EXPECT_EQ(tmpl, engine::Resources::Load<engine::Template>("Cars/Box/Base.template.json"));
  EXPECT_FLOAT_EQ(tmpl->position().x, 5.0f);

  const glm::quat turn = engine::Quat::Euler(0, 90, 0);
  // The given pose replaces the template's own (5, 0, 0) and is not added to it. Otherwise the
  // wheel would end up at x = 6 instead of 1.
  GameObject& first = engine::Instantiate(*tmpl, glm::vec3(0, 0, 10), turn);
  GameObject& second = engine::Instantiate(*tmpl, glm::vec3(0, 0, -10), engine::Quat::identity);
  ASSERT_NE(&first, &second);
  EXPECT_NEAR(first.transform().position().z, 10.0f, 1e-5f);
  EXPECT_NEAR(first.transform().Find("Wheel")->position().x, 1.0f, 1e-5f);  // (0,0,1) turned to +X
  // Without a turn the wheel keeps its offset along Z: -10 + 1 = -9.
  EXPECT_NEAR(second.transform().Find("Wheel")->position().z, -9.0f, 1e-5f);

  Probe* wheel1 = first.transform().Find("Wheel")->gameObject().GetComponent<Probe>();
  Probe* wheel2 = second.transform().Find("Wheel")->gameObject().GetComponent<Probe>();
  // Each wheel points at the root of its own copy, although both were built from the same "Box"
  // reference.
  EXPECT_EQ(wheel1->other, first.GetComponent<Probe>());
  EXPECT_EQ(wheel2->other, second.GetComponent<Probe>());
  wheel1->ratio = 9.0f;
  // The wheel's document sets no ratio, so 0 is the default and shows that the 9 written to the
  // first copy stayed there.
  EXPECT_FLOAT_EQ(wheel2->ratio, 0.0f);

  // A plain instantiate uses the template's own pose, local to the parent.
  GameObject& holder = GameObject::Create("Holder");
  holder.transform().SetPosition({0, 1, 0});
  // The template's (5, 0, 0) is taken relative to the holder at (0, 1, 0), which puts the copy at
  // (5, 1, 0) in the world.
  GameObject& third = engine::Instantiate(*tmpl, &holder.transform());
  EXPECT_EQ(third.transform().parent(), &holder.transform());
  EXPECT_NEAR(third.transform().position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(third.transform().position().y, 1.0f, 1e-5f);
}

TEST_F(DocumentTest, DocumentsPlaceTemplatesAndReferToObjectsInsideThem) {
  Write("Cars/Box/Base.template.json", R"({"objects": [{"name": "Box", "children": [{"name": "Wheel",
      "components": [{"type": "Test::Marker", "id": 7}]}]}]})");
  // The name and position beside "template" override those of the template's root. The watcher's
  // path therefore begins with the new name "Spawned" and goes on to a child that only the
  // template file describes.
  Write("scenes/garage.scene.json", R"({"objects": [
    {"template": "Cars/Box/Base", "name": "Spawned", "position": [0, 0, 5]},
    {"name": "Watcher", "components": [{"type": "Test::Probe",
       "target": {"object": "Spawned/Wheel"}}]}]})");
  engine::ContentModule& content = Install();
  LogCapture log;
  const auto roots = content.LoadDocument("scenes/garage.scene.json");
  EXPECT_EQ(log.Lines().size(), 0u);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "Spawned");
  EXPECT_NEAR(roots[0]->transform().position().z, 5.0f, 1e-5f);
  Probe* watcher = roots[1]->GetComponent<Probe>();
  ASSERT_NE(watcher->target, nullptr);
  // 7 is written only in the template, so the reference reached the object that was built from it.
  EXPECT_EQ(watcher->target->GetComponent<Marker>()->id, 7);
}

TEST_F(DocumentTest, TemplateThatPlacesItselfStopsWithOneLine) {
  // The child places the very template it belongs to, which would nest without end if nothing
  // stopped it.
  Write("Loop.template.json", R"({"objects": [{"name": "L", "children": [{"template": "Loop"}]}]})");
  Install();
  const auto tmpl = engine::Resources::Load<engine::Template>("Loop");
  ASSERT_NE(tmpl, nullptr);
  // Loading has already succeeded by now. The capture starts here because the loop is reported
  // when the template is instantiated.
  LogCapture log;
  GameObject& root = engine::Instantiate(*tmpl);
  EXPECT_EQ(root.name(), "L");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(
      "Loop.template.json: objects[0].children[0].template: template \"Loop.template.json\" places itself"));
  // The refused child leaves no empty object behind.
  EXPECT_EQ(root.childObjectCount(), 0);
}

// Covers a data asset that refers to a texture and holds a list of records, then three ways in
// which loading one can fail.
TEST_F(DocumentTest, DataAssetsLoadAsTheirRegisteredType) {
  Write("textures/p.png", MakePng(2, 2));
  Write("catalogues/Cars.asset.json", R"({"type": "Test::Catalogue", "title": "Cars",
      "picture": "textures/p.png", "items": [{"name": "Sedan", "count": 2}]})");
  Write("catalogues/Bad.asset.json", R"({"type": "Test::Nothing"})");
  Install();
  const auto cars = engine::Resources::Load<Catalogue>("catalogues/Cars");
  ASSERT_NE(cars, nullptr);
  // The document sets a title but has no "name" entry, yet the asset still has a name.
  EXPECT_EQ(cars->name(), "Cars");
  EXPECT_EQ(cars->title, "Cars");
  ASSERT_EQ(cars->items.size(), 1u);
  EXPECT_EQ(cars->items[0].name, "Sedan");
  ASSERT_NE(cars->picture, nullptr);
  // The picture was written as a 2 x 2 image, so its width shows that the file itself was decoded.
  EXPECT_EQ(cars->picture->width(), 2);

  LogCapture log;
  // Each failure returns null and logs one error: Bad names an unregistered type, None has no
  // file, and Cars exists but is not a Template.
  EXPECT_EQ(engine::Resources::Load<Catalogue>("catalogues/Bad"), nullptr);
  EXPECT_EQ(engine::Resources::Load<Catalogue>("catalogues/None"), nullptr);
  EXPECT_EQ(engine::Resources::Load<engine::Template>("catalogues/Cars"), nullptr);  // wrong type
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains("unknown data asset type \"Test::Nothing\""));
}

}  // namespace
}  // namespace content_test
