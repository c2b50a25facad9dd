/*
 * Describes the editor components to the component registry: each block binds a type name, its
 * fields and its callable methods to strings, in one chained expression. The single function is
 * meant to be handed the registry to fill and keeps no state of its own. Headings come before the
 * fields they group, so the order of the calls in a chain carries meaning.
 */
#include "game/authoring/EditorRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/authoring/CarEdit.h"
#include "game/authoring/CarEditUI.h"
#include "game/authoring/SimpleTrussViewer.h"
#include "game/authoring/TestTrunk.h"
#include "game/authoring/TrussPickSpheres.h"
#include "game/authoring/TrussViewerControls.h"
#include "game/authoring/test.h"

// Field strings repeat the member's spelling throughout. The compiler checks the member pointer
// but not the string, so renaming a member breaks the build here while a mistyped string still
// compiles. A new member is not picked up by itself; it needs its own Field call under the fitting
// heading.
void RegisterEditorComponents(engine::ComponentRegistry& registry) {
  registry.Register<CarEdit>("CarEdit")
      .Heading("Truss Settings")
      .Field("currentTruss", &CarEdit::currentTruss)
      .Field("showNodes", &CarEdit::showNodes)
      .Field("showLinks", &CarEdit::showLinks)
      .Field("showConnectors", &CarEdit::showConnectors)
      .Heading("Visual Settings")
      .Field("nodeSize", &CarEdit::nodeSize)
      .Field("nodeColor", &CarEdit::nodeColor)
      .Field("selectedNodeColor", &CarEdit::selectedNodeColor)
      .Field("linkColor", &CarEdit::linkColor)
      .Field("selectedLinkColor", &CarEdit::selectedLinkColor)
      .Field("connectorColor", &CarEdit::connectorColor)
      .Heading("Selection")
      .Field("selectedNodeIndex", &CarEdit::selectedNodeIndex)
      .Field("selectedLinkIndex", &CarEdit::selectedLinkIndex)
      .Field("selectedConnectorIndex", &CarEdit::selectedConnectorIndex)
      .Heading("Edit Mode")
      .Field("isEditMode", &CarEdit::isEditMode)
      .Field("isAddingNode", &CarEdit::isAddingNode)
      .Field("isAddingLink", &CarEdit::isAddingLink);

  // Most of these fields are the panel's references to other objects, with carEdit naming the
  // editor the panel works with.
  registry.Register<CarEditUI>("CarEditUI")
      .Heading("UI References")
      .Field("carEdit", &CarEditUI::carEdit)
      .Field("editorPanel", &CarEditUI::editorPanel)
      .Field("editModeButton", &CarEditUI::editModeButton)
      .Field("addNodeButton", &CarEditUI::addNodeButton)
      .Field("addLinkButton", &CarEditUI::addLinkButton)
      .Field("deleteButton", &CarEditUI::deleteButton)
      .Field("saveButton", &CarEditUI::saveButton)
      .Field("createFrameButton", &CarEditUI::createFrameButton)
      .Heading("Info Panel")
      .Field("infoText", &CarEditUI::infoText)
      .Field("modeText", &CarEditUI::modeText)
      .Field("selectedElementText", &CarEditUI::selectedElementText)
      .Heading("Truss Selection")
      .Field("trussDropdown", &CarEditUI::trussDropdown)
      .Field("loadTrussButton", &CarEditUI::loadTrussButton);

  // Several names, such as showNodes and selectedNodeIndex, also appear under CarEdit. They are
  // separate members of separate classes, so a change to one block does not carry over to the
  // other.
  registry.Register<SimpleTrussViewer>("SimpleTrussViewer")
      .Heading("OvTruss Files")
      .Field("trussFiles", &SimpleTrussViewer::trussFiles)
      .Heading("Visual Settings")
      .Field("showNodes", &SimpleTrussViewer::showNodes)
      .Field("showLinks", &SimpleTrussViewer::showLinks)
      .Field("showConnectors", &SimpleTrussViewer::showConnectors)
      .Field("nodeSize", &SimpleTrussViewer::nodeSize)
      .Field("nodeColor", &SimpleTrussViewer::nodeColor)
      .Field("connectorColor", &SimpleTrussViewer::connectorColor)
      .Field("selectedNodeColor", &SimpleTrussViewer::selectedNodeColor)
      .Field("selectedLinkColor", &SimpleTrussViewer::selectedLinkColor)
      .Heading("Part Colors")
      .Field("partColors", &SimpleTrussViewer::partColors)
      .Heading("Part Positions")
      .Field("partPositions", &SimpleTrussViewer::partPositions)
      .Field("partRotations", &SimpleTrussViewer::partRotations)
      .Field("partScales", &SimpleTrussViewer::partScales)
      .Heading("Selection")
      .Field("selectedPartIndex", &SimpleTrussViewer::selectedPartIndex)
      .Field("selectedNodeIndex", &SimpleTrussViewer::selectedNodeIndex)
      .Field("selectedLinkIndex", &SimpleTrussViewer::selectedLinkIndex);

  // Has its own carEdit field, separate from the one in CarEditUI, so the two are set
  // independently.
  registry.Register<TrussPickSpheres>("TrussPickSpheres")
      .Field("carEdit", &TrussPickSpheres::carEdit)
      .Field("radius", &TrussPickSpheres::radius);
  registry.Register<TrussViewerControls>("TrussViewerControls")
      .Field("viewer", &TrussViewerControls::viewer)
      .Field("step", &TrussViewerControls::step);

  // Entered with Record rather than Register, under its qualified name, because it is a struct
  // nested in TestTrunk and not a component by itself.
  registry.Record<TestTrunk::Node>("TestTrunk::Node")
      .Field("position", &TestTrunk::Node::position)
      .Field("prevPosition", &TestTrunk::Node::prevPosition)
      .Field("tenPosition", &TestTrunk::Node::tenPosition)
      .Field("tenPrevPosition", &TestTrunk::Node::tenPrevPosition);
  // Sum and Sum2 are bound by name as methods, which lets a command run them without a
  // compile-time reference to the class.
  registry.Register<TestTrunk>("TestTrunk")
      .Field("nodeA", &TestTrunk::nodeA)
      .Field("nodeB", &TestTrunk::nodeB)
      .Field("nodeA2", &TestTrunk::nodeA2)
      .Field("nodeB2", &TestTrunk::nodeB2)
      .Method("Sum", &TestTrunk::Sum)
      .Method("Sum2", &TestTrunk::Sum2);
  // The one place where string and member differ: the command is called "test", the function
  // behind it tests. Renaming the function is harmless to callers, while changing the string
  // changes the command they have to give.
  registry.Register<test>("test").Method("test", &test::tests);
}
