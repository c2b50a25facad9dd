/*
 * Ties text names to C++ types and members so that documents can name the truss tools, their
 * settings and some of their methods. The one function runs through the types in turn, with enums
 * and the template record placed ahead of the components they belong to. It keeps no state of its
 * own; everything goes into the registry passed in.
 */
#include "game/authoring/TrussToolsRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Template.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/authoring/CarPartSystem.h"
#include "game/authoring/GizmoPlane.h"
#include "game/authoring/ObjectDragTool.h"
#include "game/authoring/SoftBodyManager.h"
#include "game/authoring/TrussVisualizer.h"
#include "game/authoring/TrussVisualizerScreenSpace.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"

void RegisterTrussToolComponents(engine::ComponentRegistry& registry) {
  using ConnectorType = CarConnector::ConnectorType;
  // The texts are paired with enumerators, not numbers, so reordering the enum leaves these names
  // with the same meaning. A new enumerator needs its own pair here.
  registry.Enum<ConnectorType>({{"Hinge", ConnectorType::Hinge},
                                {"Fixed", ConnectorType::Fixed},
                                {"Spring", ConnectorType::Spring},
                                {"Ball", ConnectorType::Ball},
                                {"Slider", ConnectorType::Slider}});
  using Template = CarPartSystem::CarPartTemplate;
  // The template is a part of CarPartSystem and not a component, so it goes through Record rather
  // than Register, under its qualified name.
  registry.Record<Template>("CarPartSystem::CarPartTemplate")
      .Field("name", &Template::name)
      .Field("truss", &Template::truss)
      .Field("defaultPosition", &Template::defaultPosition)
      .Field("defaultRotation", &Template::defaultRotation)
      .Field("defaultScale", &Template::defaultScale)
      .Field("connectorTypes", &Template::connectorTypes)
      .Field("connectorNames", &Template::connectorNames);
  registry.Register<CarPartSystem>("CarPartSystem")
      .Field("showAllConnectors", &CarPartSystem::showAllConnectors)
      .Field("showConnections", &CarPartSystem::showConnections)
      .Field("connectorSize", &CarPartSystem::connectorSize)
      .Field("connectionColor", &CarPartSystem::connectionColor)
      .Field("inactiveColor", &CarPartSystem::inactiveColor)
      .Field("availableTemplates", &CarPartSystem::availableTemplates);

  registry.Enum<GizmoPlane::PlaneType>({{"XY", GizmoPlane::PlaneType::XY},
                                        {"XZ", GizmoPlane::PlaneType::XZ},
                                        {"YZ", GizmoPlane::PlaneType::YZ}});
  registry.Register<GizmoPlane>("GizmoPlane").Field("planeType", &GizmoPlane::planeType);

  using Visualiser = TrussVisualizerScreenSpace;
  // The alias is shorthand for this function; the registered name is the full class name. The
  // compiler checks the member pointers but not the strings: a renamed member fails to build here,
  // while a mistyped string builds and goes unnoticed until the name is looked up.
  registry.Register<Visualiser>("TrussVisualizerScreenSpace")
      .Field("softBodies", &Visualiser::softBodies)
      .Field("canvas", &Visualiser::canvas)
      .Field("nodeUIPrefab", &Visualiser::nodeUIPrefab)
      .Field("nodeSize", &Visualiser::nodeSize)
      .Field("highlightLinkMaterial", &Visualiser::highlightLinkMaterial)
      .Field("defaultLinkMaterial", &Visualiser::defaultLinkMaterial)
      .Field("selectionRectImage", &Visualiser::selectionRectImage)
      .Field("gizmoPrefab", &Visualiser::gizmoPrefab)
      .Field("linksToggle", &Visualiser::linksToggle)
      .Field("toggleContainer", &Visualiser::toggleContainer)
      .Field("defaultNodeColor", &Visualiser::defaultNodeColor)
      .Field("selectedNodeColor", &Visualiser::selectedNodeColor)
      .Method("RefreshVisualization", &Visualiser::RefreshVisualization);

  // Methods are listed one by one, so a new public method of the class has no name in the registry
  // until it is added to this chain.
  registry.Register<SoftBodyManager>("SoftBodyManager")
      .Field("softBodies", &SoftBodyManager::softBodies)
      .Field("colliderContainer", &SoftBodyManager::colliderContainer)
      .Field("showLinks", &SoftBodyManager::showLinks)
      .Method("UpdateSoftBodyList", &SoftBodyManager::UpdateSoftBodyList)
      .Method("CreateSphereColliders", &SoftBodyManager::CreateSphereColliders)
      .Method("UpdateSphereColliderPositions", &SoftBodyManager::UpdateSphereColliderPositions)
      .Method("UpdateNodePositionsFromColliders", &SoftBodyManager::UpdateNodePositionsFromColliders);

  // TrussVisualizer reads these values while drawing, so a change shows in the next drawing and
  // not in the sprite already made. `padding` is a fraction of the truss bounds, `lineThickness`
  // is in texture pixels, and `alphaRange` holds the alpha factors for the lowest and highest
  // links.
  registry.Register<TrussVisualizer>("TrussVisualizer")
      .Field("lineColor", &TrussVisualizer::lineColor)
      .Field("lineThickness", &TrussVisualizer::lineThickness)
      .Field("padding", &TrussVisualizer::padding)
      .Field("alphaRange", &TrussVisualizer::alphaRange)
      .Field("textureScale", &TrussVisualizer::textureScale);

  // Two settings and no method: the drag tool can be configured by name but not called by name.
  registry.Register<ObjectDragTool>("ObjectDragTool")
      .Field("rootName", &ObjectDragTool::rootName)
      .Field("layers", &ObjectDragTool::layers);
}
