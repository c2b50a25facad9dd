/*
 * Runs the registered components against the shipped content, to show that registration and scene
 * files fit together. A fixture fills a component registry, starts a runtime and installs the
 * content module with that registry. One test reads field headings and method names straight from
 * the registry; the other loads the editor and viewer scenes, ticks a frame and inspects the
 * objects that result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Dropdown.h"
#include "game/GameRegistration.h"
#include "game/authoring/CarEdit.h"
#include "game/authoring/CarEditUI.h"
#include "game/authoring/SimpleTrussViewer.h"
#include "game/authoring/TrussPickSpheres.h"
#include "tests/support/TempDir.h"

namespace {

/// A runtime on the shipped content with every game component registered.
struct ShippedContent : testing::Test {
  // Components are registered before the content module receives the registry, and the game
  // loaders are added to the module that Install returns. The data folder is a temporary one,
  // apart from the content root.
  ShippedContent() {
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    runtime = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = data.path()});
    RegisterGameLoaders(engine::ContentModule::Install(*runtime, registry));
  }
  // Ends the runtime while the registry and the temporary folder still exist.
  ~ShippedContent() override { runtime.reset(); }

  testing_support::TempDir data;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(ShippedContent, FieldsCarryTheirInspectorHeadingsAndTheExperimentsOfferTheirCommands) {
  struct Heading {
    const char* type;
    const char* field;
    const char* heading;
  };
  // An empty heading is an expectation too: showNodes and partRotations must carry none of their
  // own.
  for (const Heading& h : {Heading{"CarEdit", "currentTruss", "Truss Settings"}, Heading{"CarEdit", "nodeSize", "Visual Settings"},
                           Heading{"CarEdit", "selectedNodeIndex", "Selection"}, Heading{"CarEdit", "isEditMode", "Edit Mode"},
                           Heading{"CarEdit", "showNodes", ""}, Heading{"CarEditUI", "carEdit", "UI References"},
                           Heading{"CarEditUI", "infoText", "Info Panel"},
                           Heading{"CarEditUI", "trussDropdown", "Truss Selection"},
                           Heading{"SimpleTrussViewer", "trussFiles", "OvTruss Files"},
                           Heading{"SimpleTrussViewer", "partColors", "Part Colors"},
                           Heading{"SimpleTrussViewer", "partRotations", ""}}) {
    SCOPED_TRACE(std::string(h.type) + "." + h.field);
    const engine::TypeInfo* type = registry.Find(h.type);
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* field = type->FindField(h.field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->heading, h.heading);
  }
  std::vector<std::string> commands;
  for (const char* type : {"TestTrunk", "test"}) {
    for (const engine::MethodInfo& m : registry.Find(type)->methods) commands.push_back(m.name);
  }
  // Names are gathered type by type, TestTrunk before test, so an added, removed or reordered
  // method fails here.
  EXPECT_EQ(commands, (std::vector<std::string>{"Sum", "Sum2", "test"}));
}

TEST_F(ShippedContent, TheEditorScenesBuildTheirEditorPanelAndViewer) {
  ASSERT_TRUE(runtime->LoadSceneNow("truss-editor"));
  // One frame is ticked before the lookups, since the camera, pick spheres and dropdown entries
  // are checked in their running state and not as loaded.
  runtime->Tick(1.0f / 60.0f);
  const CarEdit* edit = engine::FindObjectOfType<CarEdit>();
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->currentTruss, nullptr);
  EXPECT_EQ(edit->currentTruss->nodeCount(), 60);
  EXPECT_NE(edit->editorCamera(), nullptr);
  // One pick sphere for each of the 60 nodes.
  EXPECT_EQ(engine::FindObjectOfType<TrussPickSpheres>()->sphereCount(), 60);
  const CarEditUI* ui = engine::FindObjectOfType<CarEditUI>();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->carEdit.get(), edit);
  // The shipped trusses are offered; "car" is the scene's own asset, not a second copy.
  const auto& options = ui->trussDropdown->options();
  // Options and available trusses are parallel lists: the position of "car" among the options is
  // used below as an index into the trusses, which needs equal sizes.
  ASSERT_EQ(options.size(), ui->availableTrusses().size());
  const auto car = std::find_if(options.begin(), options.end(), [](const auto& o) { return o.text == "car"; });
  ASSERT_NE(car, options.end());
  // Compares pointers, not contents, because edits made through the scene must reach the same
  // truss that the dropdown offers.
  EXPECT_EQ(ui->availableTrusses()[car - options.begin()], edit->currentTruss);
  EXPECT_EQ(ui->trussDropdown->value(), car - options.begin());  // shown as the dropdown's choice
  // These references come from the scene file, so a widget that is renamed or left unassigned
  // there shows up as null here.
  EXPECT_TRUE(ui->editModeButton && ui->addNodeButton && ui->addLinkButton && ui->deleteButton && ui->saveButton &&
              ui->createFrameButton && ui->infoText && ui->modeText && ui->selectedElementText && ui->loadTrussButton);

  ASSERT_TRUE(runtime->LoadSceneNow("truss-viewer"));
  runtime->Tick(1.0f / 60.0f);
  const SimpleTrussViewer* viewer = engine::FindObjectOfType<SimpleTrussViewer>();
  ASSERT_NE(viewer, nullptr);
  ASSERT_EQ(viewer->trussFiles.size(), 2u);
  // One scale per truss file, and the selected index 1 lies within the two parts.
  EXPECT_EQ(viewer->partScales.size(), 2u);
  EXPECT_EQ(viewer->selectedPartIndex, 1);
}

}  // namespace
