#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/softbody/OvTruss.h"

namespace engine {
class Camera;
}

/// Edits a truss asset in place while the scene runs: in edit mode a press of mouse button 0 on a
/// collider selects the node nearest the hit point (within twice `nodeSize`) and holding the button
/// drags it in the camera's screen plane; N and L switch the add-node and add-link modes, Delete
/// removes the selection, Ctrl+S saves, E leaves edit mode. Node positions are taken as world
/// coordinates as they stand, so the truss is shown at the origin without rotation or scale.
///
/// Deleting a node or a link also drops the faces and set entries that name it (a face goes with its
/// per-face values) and renumbers the higher indices in faces, sets and the pending link start, so
/// the truss stays loadable; a pending start whose node was deleted makes the next link attempt add
/// nothing and clear it. The basic frame likewise drops faces and set entries beyond its counts.
/// Saving writes the truss to the data folder (see EditorTrussFiles::Save), never to shipped content.
class CarEdit : public engine::Component {
 public:
  /// A mass that every node made by the editor gets.
  static constexpr float kNewNodeMass = 14.0f;
  /// `linkStartNode` after its node was deleted: names no node, so the next attempt clears it.
  static constexpr int kDeletedLinkStart = -2;

  // Truss Settings
  std::shared_ptr<OvTruss> currentTruss;
  bool showNodes = true;
  bool showLinks = true;
  bool showConnectors = true;

  // Visual Settings
  float nodeSize = 0.1f;  ///< radius of a drawn node; the pick radius is twice this
  engine::Color nodeColor{1, 1, 1, 1};
  engine::Color selectedNodeColor{1, 0, 0, 1};
  engine::Color linkColor{0, 0, 1, 1};
  engine::Color selectedLinkColor{1, 0.92156863f, 0.015686275f, 1};
  engine::Color connectorColor{0, 1, 0, 1};

  // Selection
  int selectedNodeIndex = -1;
  int selectedLinkIndex = -1;
  int selectedConnectorIndex = -1;  ///< only ever reset to -1 here; the panel shows it

  // Edit Mode
  bool isEditMode = false;
  bool isAddingNode = false;
  bool isAddingLink = false;

  /// Removes the selected node, else the selected link.
  void DeleteSelectedElement();
  /// Ctrl+S and the panel's save button: writes the truss to the data folder.
  void SaveTruss();
  /// Replaces the nodes and links with the fixed 16-node, 28-link car frame.
  void CreateBasicCarFrame();

  void AddLink(int node1, int node2);
  void DeleteNode(int nodeIndex);
  void DeleteLink(int linkIndex);

  /// The camera whose pointer ray picks (the main camera, else the first one, found at start).
  engine::Camera* editorCamera() const { return editorCamera_.get(); }
  void SetEditorCamera(engine::Camera* camera);
  int linkStartNode() const { return linkStartNode_; }
  bool isDragging() const { return isDragging_; }

  const char* TypeName() const override { return "CarEdit"; }

 protected:
  void Start() override;
  void Update() override;
  /// Nodes, links, the link being drawn and the nodes of named node sets.
  void OnDrawGizmos() override;

 private:
  void HandleInput();
  void HandleMouseInput();
  int NearestNode(const glm::vec3& position) const;
  void SelectNodeAtPosition(const glm::vec3& position);
  void AddNodeAtPosition(const glm::vec3& position);
  void HandleLinkCreation(const glm::vec3& position);
  void CreateFrameLinks();
  void DrawConnectors() const;
  bool PointerHit(glm::vec3& point) const;
  bool IsNode(int index) const;

  engine::Ref<engine::Camera> editorCamera_;
  glm::vec3 lastMousePosition_{0.0f};
  bool isDragging_ = false;
  int linkStartNode_ = -1;
};
