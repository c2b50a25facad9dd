#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

class OvTruss;

/// Shows several trusses at once as the parts of an assembly in the debug-drawing pass, each with its
/// own position, rotation, per-axis scale and colour, and keeps a selection (one part and one node or
/// link of it). Part i shows node position p at partPositions[i] + partRotations[i] * (partScales[i] * p).
/// `MoveSelectedNode` writes the selected node back through the inverse placement; a part whose
/// scale has a zero component or whose rotation has zero length has no inverse, and the move is
/// refused with a warning.
class SimpleTrussViewer : public engine::Component {
 public:
  static constexpr int kDefaultColorCount = 10;
  static const std::array<engine::Color, kDefaultColorCount> kDefaultPartColors;

  // OvTruss Files
  std::vector<std::shared_ptr<OvTruss>> trussFiles;

  // Visual Settings
  bool showNodes = true;
  bool showLinks = true;
  bool showConnectors = true;
  float nodeSize = 0.1f;
  engine::Color nodeColor{1, 1, 1, 1};
  engine::Color connectorColor{0, 1, 0, 1};
  engine::Color selectedNodeColor{1, 0, 0, 1};
  engine::Color selectedLinkColor{1, 0.92156863f, 0.015686275f, 1};

  // Part Colors
  std::vector<engine::Color> partColors;

  // Part Positions
  std::vector<glm::vec3> partPositions;
  std::vector<glm::quat> partRotations;
  std::vector<glm::vec3> partScales;

  // Selection
  int selectedPartIndex = -1;
  int selectedNodeIndex = -1;
  int selectedLinkIndex = -1;

  void SelectNode(int partIndex, int nodeIndex);
  void SelectLink(int partIndex, int linkIndex);
  void ClearSelection();
  bool IsNodeSelected(int partIndex, int nodeIndex) const;
  bool IsLinkSelected(int partIndex, int linkIndex) const;
  glm::vec3 GetNodeWorldPosition(int partIndex, int nodeIndex) const;
  glm::vec3 GetSelectedNodeWorldPosition() const;
  void MoveSelectedNode(const glm::vec3& newWorldPosition);
  void AddTruss(std::shared_ptr<OvTruss> truss);
  void RemoveTruss(int index);
  void ClearAll();

  const char* TypeName() const override { return "SimpleTrussViewer"; }

 protected:
  /// Pads the per-part lists to the number of parts, then draws every present part.
  void OnDrawGizmos() override;

 private:
  bool HasPlacement(int partIndex) const;
  glm::vec3 Place(int partIndex, const glm::vec3& p) const;
  void DrawTruss(const OvTruss& truss, const glm::vec3& position, const glm::quat& rotation,
                 const glm::vec3& scale, const engine::Color& partColor, int partIndex) const;
};
