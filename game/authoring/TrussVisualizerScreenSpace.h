#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/authoring/GizmoPlane.h"

class OvTruss;

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class LineRenderer;
class Material;
class RectTransform;
class Template;
class Toggle;
}  // namespace engine
namespace Norvane {
class QB_SoftBody;
}  // namespace Norvane

/// Run-time editing aid for the trusses of a list of soft bodies: every node is a small button on a
/// screen-space canvas that follows the node's projection, every link a thin world-space line. A
/// global links toggle and one generated toggle per truss show and hide parts of the picture.
/// Nodes are selected by clicking their buttons or dragging a rectangle; a handle object of
/// `GizmoPlane`s then sits at the selection's centre and moves the selected nodes in its plane.
/// Truss coordinates are used as world coordinates throughout (the bodies' transforms are
/// ignored); edits go into the trusses' node positions in memory.
///
/// Pointer rules: a rectangle keeps what it selected; a press and release without movement in empty
/// space clears the selection; a press that went to a handle's collider counts as over the UI, so a
/// handle drag starts no rectangle. A refresh keeps each truss toggle's state.
class TrussVisualizerScreenSpace : public engine::Component {
 public:
  TrussVisualizerScreenSpace();
  ~TrussVisualizerScreenSpace() override;

  // Editor-set.
  std::vector<engine::Ref<Norvane::QB_SoftBody>> softBodies;
  engine::Ref<engine::Canvas> canvas;
  std::shared_ptr<engine::Template> nodeUIPrefab;  ///< a UI rectangle with image, text label and button
  float nodeSize = 20.0f;
  std::shared_ptr<engine::Material> highlightLinkMaterial;  ///< lines of truss 0
  std::shared_ptr<engine::Material> defaultLinkMaterial;    ///< lines of the other trusses
  engine::Ref<engine::Image> selectionRectImage;
  std::shared_ptr<engine::Template> gizmoPrefab;  ///< one or more GizmoPlane handles with colliders
  engine::Ref<engine::Toggle> linksToggle;
  engine::Ref<engine::RectTransform> toggleContainer;
  engine::Color defaultNodeColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color selectedNodeColor{1.0f, 0.0f, 0.0f, 1.0f};

  /// Rebuilds buttons, lines and toggles (the selection is emptied; toggle states are kept).
  void RefreshVisualization();
  std::vector<int> GetSelectedNodeIndices() const { return selectedNodeIndices; }

  // Run-time state, read by tests and tools.
  bool started() const { return started_; }
  const std::vector<std::shared_ptr<OvTruss>>& Trusses() const { return trusses; }
  engine::GameObject* NodeButton(int globalIndex) const;
  engine::LineRenderer* LinkLine(int globalIndex) const;
  int nodeButtonCount() const { return static_cast<int>(nodeUIObjects.size()); }
  int linkLineCount() const { return static_cast<int>(linkRenderers.size()); }
  /// The generated toggle of a truss index, or null.
  engine::Toggle* TrussToggle(int trussIndex) const;
  engine::GameObject* GizmoInstance() const;
  bool isDraggingSelection() const { return isDraggingSelection_; }
  bool isDraggingGizmo() const { return isDraggingGizmo_; }

  /// Click listener of every node button (public so that tools and tests can click without a pointer).
  void OnNodeClicked(int nodeIndex);
  /// OnDrag listener of every handle.
  void MoveSelectedNodes(GizmoPlane::PlaneType planeType, const glm::vec3& offset);

  const char* TypeName() const override { return "TrussVisualizerScreenSpace"; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void VisualizeTrusses();
  void CreateTrussToggles();
  void UpdateNodePositions();
  void UpdateNodePosition(engine::GameObject& button, const glm::vec3& worldPosition);
  void UpdateLinkLine(int trussIndex, int link, int globalLink);
  void UpdateSelectionRect();
  void SelectNodesInRect();
  void ClearSelection();
  void ClearVisualization();
  void UpdateGizmo();
  void UpdateGizmoPosition();
  void OnLinksToggleChanged(bool isOn);
  void OnTrussToggleChanged(int trussIndex, bool isOn);
  int GetLocalNodeIndex(int globalNodeIndex) const;
  int GetLinkIndexOffset(int trussIndex) const;
  /// The truss and local index of a global node index that still names a node, else null.
  glm::vec3* NodePosition(int globalNodeIndex) const;
  bool TrussToggleOn(int trussIndex) const;
  bool PointerOverUi() const;
  void LogSelection() const;
  void ColourNode(int globalIndex, const engine::Color& color) const;
  bool ScreenToCanvas(const glm::vec2& screen, glm::vec2& local) const;

  std::vector<std::shared_ptr<OvTruss>> trusses;  // null: absent
  std::vector<engine::Ref<engine::GameObject>> nodeUIObjects;
  std::vector<engine::Ref<engine::LineRenderer>> linkRenderers;
  std::vector<int> selectedNodeIndices;
  std::map<int, int> nodeToTrussIndex;
  std::map<int, std::vector<int>> trussNodeIndices;
  std::map<int, std::vector<int>> trussLinkIndices;
  std::vector<std::pair<int, engine::Ref<engine::Toggle>>> trussToggles;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::RectTransform> canvasRect;
  bool isDraggingSelection_ = false;
  glm::vec2 selectionStartPos{0.0f};
  engine::Ref<engine::GameObject> gizmoInstance;
  std::optional<std::map<int, glm::vec3>> nodeOffsets;
  glm::vec3 gizmoStartPosition{0.0f};
  bool isDraggingGizmo_ = false;
  bool started_ = false;
};
