/*
 * Loads the shipped content with the same engine and game registrations a runtime needs and checks
 * the wiring between its objects. Three tests instantiate a template in a runtime of their own and
 * inspect the components they find in it. The last one reads the drive scene and the garage
 * template as plain JSON and compares them, without a runtime. A change to the content files alone
 * can therefore make these tests fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/GameRegistration.h"
#include "game/gameplay/Cars_SO.h"
#include "game/gameplay/DraGTable.h"
#include "game/gameplay/TrampScore.h"
#include "game/gameplay/UI_CarElement.h"
#include "game/gameplay/UI_GameManager.h"
#include "tests/support/TempDir.h"

namespace {

/// The shipped content folder in a runtime of its own.
class Shipped {
 public:
  // Engine and game component types are both in the registry before the content module is
  // installed with it, so a template may name either kind. The game's loaders are added to what
  // Install returns, which makes that the last step.
  Shipped() {
    engine::RegisterEngineComponents(registry_);
    RegisterGameComponents(registry_);
    runtime_ = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = data_.path()});
    RegisterGameLoaders(engine::ContentModule::Install(*runtime_, registry_));
  }
  engine::GameObject& Instantiate(const std::string& path) {
    const auto document = engine::Resources::Load<engine::Template>(path);
    EXPECT_TRUE(document) << path;
    return engine::Instantiate(*document);
  }

 private:
  // Members are destroyed in reverse order: the runtime goes first, while the registry and the
  // data folder it was given still exist.
  testing_support::TempDir data_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Runtime> runtime_;
};

TEST(ShippedGameModes, TheDragStripRunsFromTheStartLineToTheFinishLineWithZonesApart) {
  Shipped shipped;
  // Opened once the runtime is built, so the error count at the end covers the template's loading
  // and instantiation, not the start-up.
  engine::LogCapture log;
  engine::GameObject& track = shipped.Instantiate("templates/Maps/TestTrack");
  auto* drag = track.GetComponentInChildren<DraGTable>();
  ASSERT_NE(drag, nullptr);
  ASSERT_TRUE(drag->dragStartPoint && drag->dragEndPoint && drag->bestTimeText);
  const engine::Transform& root = track.transform();
  // Both points are converted to the track root's space, so the expected z values hold wherever
  // the root stands. From 20 to 422 the strip covers 402 units along z.
  const glm::vec3 start = root.InverseTransformPoint(drag->dragStartPoint->position());
  const glm::vec3 end = root.InverseTransformPoint(drag->dragEndPoint->position());
  EXPECT_NEAR(start.z, 20.0f, 1e-3f);
  EXPECT_NEAR(end.z, 422.0f, 1e-3f);
  // Closer than two zone radii, a staged run would finish at once and store a one-frame best.
  EXPECT_GT(glm::distance(drag->dragStartPoint->position(), drag->dragEndPoint->position()),
            DraGTable::startProximity + DraGTable::endProximity);
  ASSERT_EQ(drag->tables.size(), 3u);
  for (const auto& table : drag->tables) EXPECT_TRUE(table);
  EXPECT_TRUE(drag->gray && drag->yellow && drag->green);
  EXPECT_FALSE(drag->bestTimeText->canvas()) << "the board is a text in the world";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(ShippedGameModes, TheRampMeterLooksAlongWorldZAndItsLabelIsNotItsOwnObject) {
  Shipped shipped;
  engine::GameObject& track = shipped.Instantiate("templates/Maps/TestTrack");
  auto* meter = track.GetComponentInChildren<TrampScore>();
  ASSERT_NE(meter, nullptr);
  ASSERT_TRUE(meter->scoreText && meter->startTrasmpline);
  // Hiding the label must not stop the meter's checks.
  EXPECT_NE(&meter->scoreText->gameObject(), &meter->gameObject());
  // The check above rules out one shared object; this one rules out a meter placed somewhere below
  // the label, where switching the label off would switch the meter off with it.
  EXPECT_FALSE(meter->gameObject().transform().IsChildOf(meter->scoreText->transform()));
  // The ramp's deck ends at the start line and points along world +z.
  const glm::vec3 line = meter->startTrasmpline->position();
  // Neither position is converted to the track's space, unlike in the drag strip test, because the
  // rule concerns the world's z axis.
  const glm::vec3 label = meter->scoreText->transform().position();
  EXPECT_GT(label.z, line.z);
}

TEST(ShippedGameModes, TheGarageMakesACellPerCatalogueCarAndBothGroupsAllowSwitchingOff) {
  Shipped shipped;
  engine::LogCapture log;
  engine::GameObject& garageObject = shipped.Instantiate("templates/UI/Garage");
  auto* garage = garageObject.GetComponent<UI_GameManager>();
  ASSERT_NE(garage, nullptr);
  ASSERT_TRUE(garage->cars_SO);
  // The loop below pairs cell i with catalogue entry i, which is only meaningful while both lists
  // have the same length.
  EXPECT_EQ(garage->carItems_UI.size(), garage->cars_SO->carItems.size());
  EXPECT_EQ(garage->carModification_UI.size(), 10u);
  // A picture that make-content rendered for a car is the one its cell shows.
  int pictures = 0;
  for (std::size_t i = 0; i < garage->carItems_UI.size(); ++i) {
    const std::string& name = garage->cars_SO->carItems[i].carName;
    // A car without a picture file is skipped and does not fail. The minimum of two pictures after
    // the loop keeps the test from passing when the folder is empty.
    if (!std::filesystem::exists(testing_support::ContentDir() / "images" / "cars" / (name + ".png")))
      continue;
    ++pictures;
    EXPECT_TRUE(garage->carItems_UI[i]->carImage->sprite()) << name;
  }
  EXPECT_GE(pictures, 2);
  for (engine::Transform* parent : {garage->carItemsParent.get(), garage->carModificationItemsParent.get()}) {
    ASSERT_NE(parent, nullptr);
    auto* group = parent->gameObject().GetComponent<engine::ToggleGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->allowSwitchOff());
  }
  EXPECT_FALSE(garage->carColorSelect.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(ShippedGameModes, TheDriveSceneSlowMotionAndGarageWiring) {
  std::ifstream file(testing_support::ContentDir() / "scenes" / "drive.scene.json");
  const nlohmann::json scene = nlohmann::json::parse(file);
  // These point into the parsed scene, so it must stay alive and unchanged until the last check.
  // If a type occurs more than once, the last one visited is kept.
  const nlohmann::json* slider = nullptr;
  const nlohmann::json* panel = nullptr;
  std::string panelObject;
  std::string carsList;
  // The type is spelled out because the lambda calls itself through this name, which auto would
  // not permit.
  const std::function<void(const nlohmann::json&, const std::string&)> walk =
      [&](const nlohmann::json& object, const std::string& path) {
        // Builds the object's path from the root: a root object A has the path A, and its child B
        // has A/B.
        const std::string here =
            path.empty() ? object.value("name", "") : path + "/" + object.value("name", "");
        // Stands in for a missing components key, so that the loop below runs zero times for such
        // an object.
        static const nlohmann::json kNone = nlohmann::json::array();
        const auto components = object.find("components");
        // Both branches are const lvalues of one type, so the loop walks the scene's own array and
        // not a temporary copy. The addresses stored below depend on that.
        for (const auto& component : components == object.end() ? kNone : *components) {
          if (component.value("type", "") == "Slider") slider = &component;
          if (component.value("type", "") == "Norvane::QB_GameManager")
            carsList = component.value("carsList", "");
          if (component.value("type", "") == "TimeScaleSET") {
            panel = &component;
            panelObject = here;
          }
        }
        const auto children = object.find("children");
        if (children != object.end()) {
          for (const auto& child : *children) walk(child, here);
        }
      };
  for (const auto& object : scene["objects"]) walk(object, "");
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(panel, nullptr);
  // A slider that leaves minValue out reads as 0 here and fails as well.
  EXPECT_GT(slider->value("minValue", 0.0f), 0.0f);
  std::ifstream garageFile(testing_support::ContentDir() / "templates" / "UI" / "Garage.template.json");
  const nlohmann::json garage = nlohmann::json::parse(garageFile);
  // The garage component is found by position, as the second component of the first object.
  // Reordering the template means changing these indices.
  EXPECT_EQ(garage["objects"][0]["components"][1].value("cars_SO", ""), carsList)
      << "the garage lists the catalogue the scene spawns from";
  const std::string hidden = (*panel)["timeSlider"]["object"];
  EXPECT_NE(hidden, panelObject);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. If
  // UI/Box is hidden, a panel at UI/Box/Time matches and fails; the added slash keeps a sibling
  // such as UI/Box2 from matching.
  EXPECT_NE(panelObject.rfind(hidden + "/", 0), 0u) << "the panel must not sit under the object it hides";
}

}  // namespace
