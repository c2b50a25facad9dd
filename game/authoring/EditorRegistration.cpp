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

void RegisterEditorComponents(engine::ComponentRegistry& registry) {
  registry.Register<CarEdit>("CarEdit")
      .Field("currentTruss", &CarEdit::currentTruss)
      .Field("showNodes", &CarEdit::showNodes)
      .Field("showLinks", &CarEdit::showLinks)
      .Field("showConnectors", &CarEdit::showConnectors)
      .Field("nodeSize", &CarEdit::nodeSize)
      .Field("nodeColor", &CarEdit::nodeColor)
      .Field("selectedNodeColor", &CarEdit::selectedNodeColor)
      .Field("linkColor", &CarEdit::linkColor)
      .Field("selectedLinkColor", &CarEdit::selectedLinkColor)
      .Field("connectorColor", &CarEdit::connectorColor)
      .Field("selectedNodeIndex", &CarEdit::selectedNodeIndex)
      .Field("selectedLinkIndex", &CarEdit::selectedLinkIndex)
      .Field("selectedConnectorIndex", &CarEdit::selectedConnectorIndex)
      .Field("isEditMode", &CarEdit::isEditMode)
      .Field("isAddingNode", &CarEdit::isAddingNode)
      .Field("isAddingLink", &CarEdit::isAddingLink);

  registry.Register<CarEditUI>("CarEditUI")
      .Field("carEdit", &CarEditUI::carEdit)
      .Field("editorPanel", &CarEditUI::editorPanel)
      .Field("editModeButton", &CarEditUI::editModeButton)
      .Field("addNodeButton", &CarEditUI::addNodeButton)
      .Field("addLinkButton", &CarEditUI::addLinkButton)
      .Field("deleteButton", &CarEditUI::deleteButton)
      .Field("saveButton", &CarEditUI::saveButton)
      .Field("createFrameButton", &CarEditUI::createFrameButton)
      .Field("infoText", &CarEditUI::infoText)
      .Field("modeText", &CarEditUI::modeText)
      .Field("selectedElementText", &CarEditUI::selectedElementText)
      .Field("trussDropdown", &CarEditUI::trussDropdown)
      .Field("loadTrussButton", &CarEditUI::loadTrussButton);

  registry.Register<SimpleTrussViewer>("SimpleTrussViewer")
      .Field("trussFiles", &SimpleTrussViewer::trussFiles)
      .Field("showNodes", &SimpleTrussViewer::showNodes)
      .Field("showLinks", &SimpleTrussViewer::showLinks)
      .Field("showConnectors", &SimpleTrussViewer::showConnectors)
      .Field("nodeSize", &SimpleTrussViewer::nodeSize)
      .Field("nodeColor", &SimpleTrussViewer::nodeColor)
      .Field("connectorColor", &SimpleTrussViewer::connectorColor)
      .Field("selectedNodeColor", &SimpleTrussViewer::selectedNodeColor)
      .Field("selectedLinkColor", &SimpleTrussViewer::selectedLinkColor)
      .Field("partColors", &SimpleTrussViewer::partColors)
      .Field("partPositions", &SimpleTrussViewer::partPositions)
      .Field("partRotations", &SimpleTrussViewer::partRotations)
      .Field("partScales", &SimpleTrussViewer::partScales)
      .Field("selectedPartIndex", &SimpleTrussViewer::selectedPartIndex)
      .Field("selectedNodeIndex", &SimpleTrussViewer::selectedNodeIndex)
      .Field("selectedLinkIndex", &SimpleTrussViewer::selectedLinkIndex);

  registry.Register<TrussPickSpheres>("TrussPickSpheres")
      .Field("carEdit", &TrussPickSpheres::carEdit)
      .Field("radius", &TrussPickSpheres::radius);
  registry.Register<TrussViewerControls>("TrussViewerControls")
      .Field("viewer", &TrussViewerControls::viewer)
      .Field("step", &TrussViewerControls::step);

  registry.Record<TestTrunk::Node>("TestTrunk::Node")
      .Field("position", &TestTrunk::Node::position)
      .Field("prevPosition", &TestTrunk::Node::prevPosition)
      .Field("tenPosition", &TestTrunk::Node::tenPosition)
      .Field("tenPrevPosition", &TestTrunk::Node::tenPrevPosition);
  registry.Register<TestTrunk>("TestTrunk")
      .Field("nodeA", &TestTrunk::nodeA)
      .Field("nodeB", &TestTrunk::nodeB)
      .Field("nodeA2", &TestTrunk::nodeA2)
      .Field("nodeB2", &TestTrunk::nodeB2)
      .Method("Sum", &TestTrunk::Sum)
      .Method("Sum2", &TestTrunk::Sum2);
  registry.Register<test>("test").Method("test", &test::tests);
}
