/*
 * Tests the editor's button panel against a live CarEdit: what its texts, colours and help box
 * show for a given state, and what its buttons do to that state. PanelScene builds a fully
 * connected CarEditUI; a test then changes CarEdit fields or invokes a button's onClick. Handlers
 * change the editor at once, but texts, colours and interactable flags are refreshed by a frame,
 * so Frame must run between a change and a check of them. The last tests cover a panel with no
 * editor and the list of trusses read from disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Text.h"
#include "game/authoring/CarEdit.h"
#include "game/authoring/CarEditUI.h"
#include "game/softbody/TrussFile.h"
#include "tests/game/authoring/EditorScene.h"

namespace {

using authoring_test::EditorScene;

// These are compared with EXPECT_EQ, so they must equal the panel's colours exactly, down to the
// last float digit.
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// The Image sits on the button's own object, where ImageColor looks for it, while the optional
// Text sits on a child and is reached with GetComponentInChildren. The object carries the given
// name, which lets a test find the button again with GameObject::Find.
engine::Button* MakeButton(const std::string& name, bool withLabel = false) {
  engine::GameObject& object = engine::GameObject::Create(name);
  object.AddComponent<engine::Image>();
  auto* button = &object.AddComponent<engine::Button>();
  if (withLabel) {
    engine::GameObject& label = engine::GameObject::Create(name + " Label");
    label.transform().SetParent(&object.transform(), false);
    label.AddComponent<engine::Text>();
  }
  return button;
}

// Dereferences the Image without a check, so it may only be given buttons that have one, such as
// those from MakeButton.
engine::Color ImageColor(engine::Button* b) { return b->gameObject().GetComponent<engine::Image>()->color(); }

/// The editor scene with a panel whose every element is set.
struct PanelScene : EditorScene {
  // Every reference is assigned here, before Start runs the first frame, so the panel finds its
  // widgets in place when it begins working.
  PanelScene() {
    engine::GameObject& panelObject = engine::GameObject::Create("Panel");
    ui = &panelObject.AddComponent<CarEditUI>();
    ui->editModeButton = MakeButton("Edit", true);
    ui->addNodeButton = MakeButton("AddNode");
    ui->addLinkButton = MakeButton("AddLink");
    ui->deleteButton = MakeButton("Delete");
    ui->saveButton = MakeButton("Save");
    ui->createFrameButton = MakeButton("Frame");
    ui->loadTrussButton = MakeButton("Load");
    ui->infoText = &engine::GameObject::Create("Info").AddComponent<engine::Text>();
    ui->modeText = &engine::GameObject::Create("Mode").AddComponent<engine::Text>();
    ui->selectedElementText = &engine::GameObject::Create("Selected").AddComponent<engine::Text>();
    ui->trussDropdown = &engine::GameObject::Create("Trusses").AddComponent<engine::Dropdown>();
    // The panel object is the one that carries CarEditUI, so hiding the panel deactivates the
    // component's own object as well.
    ui->editorPanel = &panelObject;
  }

  // Kept apart from the constructor so that a test can put truss files on disk before the first
  // frame.
  void Start() { Frame(); }
  std::string Mode() const { return ui->modeText->text(); }
  std::string Selected() const { return ui->selectedElementText->text(); }
  // Collects the text of the commands in the order they were issued, so a comparison also checks
  // the order of the lines.
  std::vector<std::string> GuiTexts() const {
    std::vector<std::string> out;
    for (const engine::GuiCommand& c : engine::ImmediateGui::Current().commands()) out.push_back(c.text);
    return out;
  }

  CarEditUI* ui = nullptr;
};

// No test code hands the editor to the panel; it must have found it by the end of the first frame.
TEST(CarEditUI, FindsTheEditorAndShowsModeSelectionAndCounts) {
  PanelScene scene;
  scene.Start();
  ASSERT_EQ(scene.ui->carEdit.get(), scene.edit);
  CarEdit& e = *scene.edit;
  struct ModeCase {
    bool edit, node, link;
    const char* text;
  };
  // Outside edit mode the add flags are ignored even when both are set. Inside it, node mode is
  // named first if both are on, a state reached here by writing the fields directly, since the
  // link button's handler clears the node flag.
  for (const ModeCase& c : {ModeCase{false, true, true, "Mode: View Mode"}, ModeCase{true, false, false, "Mode: Edit Mode"},
                            ModeCase{true, true, false, "Mode: Edit Mode - Adding Node"},
                            ModeCase{true, false, true, "Mode: Edit Mode - Adding Link"},
                            ModeCase{true, true, true, "Mode: Edit Mode - Adding Node"}}) {
    e.isEditMode = c.edit;
    e.isAddingNode = c.node;
    e.isAddingLink = c.link;
    scene.Frame();
    EXPECT_EQ(scene.Mode(), c.text);
  }
  struct SelectionCase {
    int node, link, connector;
    const char* text;
  };
  // A node outranks a link and a link outranks a connector: {4, 2, 1} shows node 4. The truss has
  // no nodes or links at this point, so the text gives the stored index without checking that it
  // exists.
  for (const SelectionCase& c : {SelectionCase{-1, -1, -1, "Selected: None"}, SelectionCase{4, 2, 1, "Selected: Node 4"},
                                 SelectionCase{-1, 2, 1, "Selected: Link 2"},
                                 SelectionCase{-1, -1, 1, "Selected: Connector 1"}}) {
    e.isEditMode = false;  // keep the mouse away from the selection
    e.selectedNodeIndex = c.node;
    e.selectedLinkIndex = c.link;
    e.selectedConnectorIndex = c.connector;
    scene.Frame();
    EXPECT_EQ(scene.Selected(), c.text);
  }
  e.isEditMode = true;
  scene.ui->CreateBasicFrame();
  scene.Frame();
  // The basic frame makes only nodes and links, so the faces and both kinds of set stay at zero.
  EXPECT_EQ(scene.ui->infoText->text(), "Nodes: 16\nLinks: 28\nFaces: 0\nNode Sets: 0\nLink Sets: 0");
  e.currentTruss = nullptr;  // without a truss the counts stay as they were
  scene.Frame();
  EXPECT_EQ(scene.ui->infoText->text(), "Nodes: 16\nLinks: 28\nFaces: 0\nNode Sets: 0\nLink Sets: 0");
}

// Calls some handlers directly and others through onClick; the second way also proves that the
// first frame attached them to the right buttons.
TEST(CarEditUI, HandlersFollowTheEditModeAndButtonsAreWired) {
  PanelScene scene;
  scene.Start();
  CarEdit& e = *scene.edit;
  scene.ui->ToggleAddNodeMode();  // outside edit mode: nothing
  scene.ui->ToggleAddLinkMode();
  EXPECT_FALSE(e.isAddingNode);
  EXPECT_FALSE(e.isAddingLink);

  scene.ui->editModeButton->onClick().Invoke();
  EXPECT_TRUE(e.isEditMode);
  scene.ui->addNodeButton->onClick().Invoke();
  EXPECT_TRUE(e.isAddingNode);
  // Switching link mode on has to switch node mode off, as the L key does.
  scene.ui->addLinkButton->onClick().Invoke();
  EXPECT_FALSE(e.isAddingNode);
  EXPECT_TRUE(e.isAddingLink);
  scene.ui->ToggleEditMode();  // always flips and clears both add flags
  EXPECT_FALSE(e.isEditMode);
  EXPECT_FALSE(e.isAddingLink);
  scene.ui->ToggleEditMode();
  EXPECT_TRUE(e.isEditMode);

  scene.ui->createFrameButton->onClick().Invoke();
  EXPECT_EQ(scene.truss->nodeCount(), 16);
  // No node is selected, so the delete button takes link 0 and leaves 27 of the frame's 28 links.
  e.selectedLinkIndex = 0;
  scene.ui->deleteButton->onClick().Invoke();
  EXPECT_EQ(scene.truss->linkCount(), 27);
  scene.ui->saveButton->onClick().Invoke();
  EXPECT_TRUE(std::filesystem::exists(scene.dataDir() / "trusses" / "edited.truss.json"));

  // A button that outlives the panel does nothing.
  engine::DestroyImmediate(*scene.ui);
  // The component is gone, so the pointer is cleared to keep it from being used by mistake.
  scene.ui = nullptr;
  // Edit mode was on. Starting from false means that a handler still at work would flip it to true
  // and fail the last check.
  e.isEditMode = false;
  engine::Button* edit = engine::GameObject::Find("Edit")->GetComponent<engine::Button>();
  edit->onClick().Invoke();
  EXPECT_FALSE(e.isEditMode);
}

// The colour follows the flag alone, while interactable follows the mode, so a button can be
// yellow and disabled together. Delete needs a selection as well as edit mode, and save needs a
// truss.
TEST(CarEditUI, ButtonColoursLabelsAndInteractableFlagsFollowTheEditor) {
  PanelScene scene;
  scene.Start();
  CarEditUI& ui = *scene.ui;
  CarEdit& e = *scene.edit;
  e.isAddingNode = true;  // left set outside edit mode: yellow on a disabled button
  scene.Frame();
  EXPECT_EQ(ImageColor(ui.editModeButton.get()), kWhite);
  EXPECT_EQ(ui.editModeButton->gameObject().GetComponentInChildren<engine::Text>()->text(), "Edit Mode");
  EXPECT_EQ(ImageColor(ui.addNodeButton.get()), kYellow);
  EXPECT_FALSE(ui.addNodeButton->interactable());
  EXPECT_FALSE(ui.createFrameButton->interactable());
  EXPECT_FALSE(ui.saveButton->interactable());

  e.isEditMode = true;
  e.isAddingNode = false;
  e.isAddingLink = true;
  scene.Frame();
  EXPECT_EQ(ImageColor(ui.editModeButton.get()), kGreen);
  EXPECT_EQ(ui.editModeButton->gameObject().GetComponentInChildren<engine::Text>()->text(), "Exit Edit");
  EXPECT_EQ(ImageColor(ui.addNodeButton.get()), kWhite);
  EXPECT_EQ(ImageColor(ui.addLinkButton.get()), kYellow);
  EXPECT_TRUE(ui.addNodeButton->interactable());
  EXPECT_TRUE(ui.addLinkButton->interactable());
  EXPECT_TRUE(ui.createFrameButton->interactable());
  EXPECT_TRUE(ui.saveButton->interactable());
  EXPECT_FALSE(ui.deleteButton->interactable());
  // The index alone is enough to enable the button; the truss here has no links.
  e.selectedLinkIndex = 0;
  scene.Frame();
  EXPECT_TRUE(ui.deleteButton->interactable());
  e.currentTruss = nullptr;
  scene.Frame();
  EXPECT_FALSE(ui.saveButton->interactable());
}

// The help box is drawn only in edit mode, so the command list is empty before the flag is set.
TEST(CarEditUI, EditModeShowsTheKeyHelpBox) {
  PanelScene scene;
  scene.Start();
  EXPECT_TRUE(scene.GuiTexts().empty());
  scene.edit->isEditMode = true;
  scene.Frame();
  EXPECT_EQ(scene.GuiTexts(), (std::vector<std::string>{"Controls:", "E - Toggle Edit Mode", "N - Add Node Mode",
                                                         "L - Add Link Mode", "Delete - Delete Selected",
                                                         "Ctrl+S - Save Truss", "Left Click - Select/Move"}));
  EXPECT_EQ(engine::ImmediateGui::Current().commands().front().rect.x, 10.0f);
  EXPECT_EQ(engine::ImmediateGui::Current().commands().front().rect.y, 10.0f);
  scene.ui->ShowEditorPanel(false);
  EXPECT_FALSE(scene.ui->gameObject().activeSelf());
}

// Uses the plain EditorScene because the editor must be gone before the panel exists. Most of the
// panel's references are left unset, so the handlers also have to cope with missing widgets.
TEST(CarEditUI, WithoutAnEditorNothingChanges) {
  EditorScene scene;
  engine::Destroy(scene.edit->gameObject());
  // Destroy takes effect with the frame, so one must pass before the panel is created; otherwise
  // the panel could still find the old editor.
  scene.Frame();
  auto& ui = engine::GameObject::Create("Panel").AddComponent<CarEditUI>();
  ui.modeText = &engine::GameObject::Create("Mode").AddComponent<engine::Text>();
  ui.modeText->SetText("untouched");
  scene.Frame();
  EXPECT_FALSE(ui.carEdit);
  EXPECT_EQ(ui.modeText->text(), "untouched");
  EXPECT_TRUE(engine::ImmediateGui::Current().commands().empty());
  ui.ToggleEditMode();
  ui.ToggleAddNodeMode();
  ui.DeleteSelected();
  ui.SaveTruss();
  ui.CreateBasicFrame();
  ui.LoadSelectedTruss();
  EXPECT_EQ(ui.modeText->text(), "untouched");
}

TEST(CarEditUI, DropdownOffersShippedThenSavedTrussesAndLoadsTheChosenOne) {
  PanelScene scene;
  auto shipped = authoring_test::NodesTruss({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  ASSERT_TRUE(SaveTrussFile(*shipped, scene.contentDir() / "trusses" / "box.truss.json"));
  // The same truss is saved again with four nodes instead of three, so the node count tells which
  // file was loaded.
  shipped->SetNodeCount(4);
  ASSERT_TRUE(SaveTrussFile(*shipped, scene.dataDir() / "trusses" / "mine.truss.json"));
  std::filesystem::create_directories(scene.dataDir() / "trusses");
  // An unfinished JSON object, which cannot be parsed. The temporary stream closes at the end of
  // this statement, so the text is on disk before Start reads the folder.
  std::ofstream(scene.dataDir() / "trusses" / "broken.truss.json") << "{";
  scene.Start();

  const engine::Dropdown& dropdown = *scene.ui->trussDropdown;
  ASSERT_EQ(dropdown.options().size(), 2u);  // the broken file is skipped
  EXPECT_EQ(dropdown.options()[0].text, "box");
  EXPECT_EQ(dropdown.options()[1].text, "mine (saved)");
  // The chosen dropdown value is used as an index into this list, so a skipped file must be
  // missing from both.
  ASSERT_EQ(scene.ui->availableTrusses().size(), 2u);

  scene.ui->trussDropdown->SetValue(1);
  scene.ui->loadTrussButton->onClick().Invoke();
  ASSERT_NE(scene.edit->currentTruss, nullptr);
  EXPECT_EQ(scene.edit->currentTruss->nodeCount(), 4);
  // The "(saved)" suffix belongs to the option text only; the truss keeps its plain name.
  EXPECT_EQ(scene.edit->currentTruss->name(), "mine");

  // An index beyond the list leaves the editor's truss alone.
  PanelScene empty;
  empty.Start();
  // With an empty list even index 0 is out of range, so loading must leave the current truss in
  // place.
  ASSERT_TRUE(empty.ui->availableTrusses().empty());
  empty.ui->LoadSelectedTruss();
  EXPECT_EQ(empty.edit->currentTruss, empty.truss);
}

}  // namespace
