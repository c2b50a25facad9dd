/*
 * Draws trusses as placed parts and edits their nodes through the inverse of that placement. The
 * part lists run parallel to `trussFiles` by index: AddTruss and RemoveTruss change them together,
 * and OnDrawGizmos fills up those that are too short. The selection indices link the selecting
 * methods to the drawing, which highlights them, and to MoveSelectedNode, which writes into the
 * shared OvTruss itself. Position queries do not pad the lists, so a part without a full placement
 * answers with the world origin.
 */
#include "game/authoring/SimpleTrussViewer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Gizmos.h"
#include "game/softbody/OvTruss.h"

const std::array<engine::Color, SimpleTrussViewer::kDefaultColorCount> SimpleTrussViewer::kDefaultPartColors = {{
    {1, 0, 0, 1},                    // red
    {0, 1, 0, 1},                    // green
    {0, 0, 1, 1},                    // blue
    {1, 0.92156863f, 0.015686275f, 1},  // yellow
    {0, 1, 1, 1},                    // cyan
    {1, 0, 1, 1},                    // magenta
    {1, 0.5f, 0, 1},                 // orange
    {0.5f, 0, 0.5f, 1},              // purple
    {0.6f, 0.4f, 0.2f, 1},           // brown
    {1, 0.75f, 0.8f, 1},             // pink
}};

namespace {

const engine::Color& DefaultColorAfter(std::size_t colorsSoFar) {
  // Wraps round the palette: with 10 colours so far, 10 % 10 = 0 picks red again.
  return SimpleTrussViewer::kDefaultPartColors[colorsSoFar % SimpleTrussViewer::kDefaultColorCount];
}

glm::vec3 Placed(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale, const glm::vec3& p) {
  // Scales, then rotates, then translates. With scale 2, a quarter turn about z and position (0,
  // 0, 1), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (0, 2, 1).
  // MoveSelectedNode has to undo exactly this order.
  return position + rotation * (scale * p);
}

template <class T>
void EraseEntry(std::vector<T>& values, int index) {
  // A per-part list may be shorter than `trussFiles`; it then has no entry for this part and stays
  // as it is. The index must not be negative, which RemoveTruss checks beforehand.
  if (index < static_cast<int>(values.size())) values.erase(values.begin() + index);
}

}  // namespace

// Stores the indices unchecked, so code that indexes with them has to test the range first.
// Dropping the link index keeps a node and a link from being highlighted together.
void SimpleTrussViewer::SelectNode(int partIndex, int nodeIndex) {
  selectedPartIndex = partIndex;
  selectedNodeIndex = nodeIndex;
  selectedLinkIndex = -1;
}

void SimpleTrussViewer::SelectLink(int partIndex, int linkIndex) {
  selectedPartIndex = partIndex;
  selectedNodeIndex = -1;
  selectedLinkIndex = linkIndex;
}

void SimpleTrussViewer::ClearSelection() {
  selectedPartIndex = -1;
  selectedNodeIndex = -1;
  selectedLinkIndex = -1;
}

bool SimpleTrussViewer::IsNodeSelected(int partIndex, int nodeIndex) const {
  return partIndex == selectedPartIndex && nodeIndex == selectedNodeIndex;
}

bool SimpleTrussViewer::IsLinkSelected(int partIndex, int linkIndex) const {
  return partIndex == selectedPartIndex && linkIndex == selectedLinkIndex;
}

// Needs a truss and an entry in all three placement lists; a missing colour does not matter. The
// size test on `trussFiles` must come before the element is read, which the short-circuit order
// ensures.
bool SimpleTrussViewer::HasPlacement(int partIndex) const {
  const auto fits = [partIndex](const auto& list) { return partIndex < static_cast<int>(list.size()); };
  return partIndex >= 0 && fits(trussFiles) && trussFiles[partIndex] && fits(partPositions) &&
         fits(partRotations) && fits(partScales);
}

// Indexes the lists without a check, so HasPlacement(partIndex) must hold.
glm::vec3 SimpleTrussViewer::Place(int partIndex, const glm::vec3& p) const {
  return Placed(partPositions[partIndex], partRotations[partIndex], partScales[partIndex], p);
}

glm::vec3 SimpleTrussViewer::GetNodeWorldPosition(int partIndex, int nodeIndex) const {
  if (!HasPlacement(partIndex) || nodeIndex < 0 || nodeIndex >= trussFiles[partIndex]->nodeCount()) {
    return glm::vec3(0.0f);
  }
  return Place(partIndex, trussFiles[partIndex]->nodePosition[nodeIndex]);
}

// With nothing selected both indices are -1, and the result is (0, 0, 0).
glm::vec3 SimpleTrussViewer::GetSelectedNodeWorldPosition() const {
  return GetNodeWorldPosition(selectedPartIndex, selectedNodeIndex);
}

void SimpleTrussViewer::MoveSelectedNode(const glm::vec3& newWorldPosition) {
  const int part = selectedPartIndex;
  if (!HasPlacement(part) || selectedNodeIndex < 0 || selectedNodeIndex >= trussFiles[part]->nodeCount()) return;
  const glm::vec3 scale = partScales[part];
  const glm::quat rotation = partRotations[part];
  // The inverse divides by each scale component, so a zero would write infinities or NaN into the
  // truss.
  if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
    engine::Log::Warning("Node not moved: part {} has a zero scale component", part);
    return;
  }
  // The inverse of a quaternion divides by its squared length, which would be zero here.
  if (glm::dot(rotation, rotation) == 0.0f) {
    engine::Log::Warning("Node not moved: part {} has a zero-length rotation", part);
    return;
  }
  // Undoes the translation, then the rotation, then the scale. Without rotation, at position (1,
  // 0, 0) and scale 2, the world point (5, 0, 0) becomes (4, 0, 0) / 2 = (2, 0, 0).
  trussFiles[part]->nodePosition[selectedNodeIndex] =
      (glm::inverse(rotation) * (newWorldPosition - partPositions[part])) / scale;
}

void SimpleTrussViewer::AddTruss(std::shared_ptr<OvTruss> truss) {
  // Trusses are compared by pointer, so two separate trusses with equal contents can both be
  // added.
  if (!truss || std::find(trussFiles.begin(), trussFiles.end(), truss) != trussFiles.end()) return;
  trussFiles.push_back(std::move(truss));
  partPositions.emplace_back(0.0f);
  // The identity rotation, with w given first.
  partRotations.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
  partScales.emplace_back(1.0f);
  partColors.push_back(DefaultColorAfter(partColors.size()));
}

void SimpleTrussViewer::RemoveTruss(int index) {
  if (index < 0 || index >= static_cast<int>(trussFiles.size())) return;
  EraseEntry(trussFiles, index);
  EraseEntry(partPositions, index);
  EraseEntry(partRotations, index);
  EraseEntry(partScales, index);
  EraseEntry(partColors, index);
  // Parts after the removed one move down by one, and the selection follows. With part 3 selected,
  // removing part 1 makes it 2, removing part 3 clears it and removing part 5 leaves it alone.
  if (index == selectedPartIndex) {
    ClearSelection();
  } else if (index < selectedPartIndex) {
    --selectedPartIndex;
  }
}

void SimpleTrussViewer::ClearAll() {
  trussFiles.clear();
  partPositions.clear();
  partRotations.clear();
  partScales.clear();
  partColors.clear();
  ClearSelection();
}

void SimpleTrussViewer::OnDrawGizmos() {
  if (trussFiles.empty()) return;
  // The lists are public and may have been filled separately. Padding them first lets the loop
  // below index each one without a check; entries beyond the number of parts are kept.
  const std::size_t parts = trussFiles.size();
  while (partPositions.size() < parts) partPositions.emplace_back(0.0f);
  while (partRotations.size() < parts) partRotations.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
  while (partScales.size() < parts) partScales.emplace_back(1.0f);
  while (partColors.size() < parts) partColors.push_back(DefaultColorAfter(partColors.size()));
  for (std::size_t i = 0; i < parts; ++i) {
    // An empty slot is passed over but keeps its index, so the parts after it keep their own
    // placement and colour.
    if (!trussFiles[i]) continue;
    DrawTruss(*trussFiles[i], partPositions[i], partRotations[i], partScales[i], partColors[i],
              static_cast<int>(i));
  }
}

void SimpleTrussViewer::DrawTruss(const OvTruss& truss, const glm::vec3& position,
                                  const glm::quat& rotation, const glm::vec3& scale, const engine::Color& partColor,
                                  int partIndex) const {
  const auto place = [&](const glm::vec3& p) { return Placed(position, rotation, scale, p); };
  const bool selectedPart = partIndex == selectedPartIndex;
  const int nodes = truss.nodeCount();
  if (showNodes) {
    for (int n = 0; n < nodes; ++n) {
      // Nodes show `nodeColor` on unselected parts and the part's own colour on the selected one,
      // which sets the whole part apart as well as the chosen node.
      if (!selectedPart) {
        engine::Gizmos::SetColor(nodeColor);
      } else {
        engine::Gizmos::SetColor(n == selectedNodeIndex ? selectedNodeColor : partColor);
      }
      engine::Gizmos::DrawSphere(place(truss.nodePosition[n]), nodeSize);
    }
  }
  if (showLinks) {
    for (int l = 0; l < truss.linkCount(); ++l) {
      // `linkNodes` holds two node indices per link: link 3 uses entries 6 and 7.
      const int a = truss.linkNodes[2 * l];
      const int b = truss.linkNodes[2 * l + 1];
      // An end outside the node list would read past `nodePosition`, so such a link is not drawn.
      if (a < 0 || a >= nodes || b < 0 || b >= nodes) continue;
      engine::Gizmos::SetColor(selectedPart && l == selectedLinkIndex ? selectedLinkColor : partColor);
      engine::Gizmos::DrawLine(place(truss.nodePosition[a]), place(truss.nodePosition[b]));
    }
  }
  if (showConnectors) {
    for (const OvTruss::NamedSet& set : truss.nodesSet) {
      engine::Gizmos::SetColor(connectorColor);
      for (const int n : set.indices) {
        // The larger radius keeps the wire sphere visible around the solid one: 0.15 against the
        // default 0.1.
        if (n >= 0 && n < nodes) engine::Gizmos::DrawWireSphere(place(truss.nodePosition[n]), 1.5f * nodeSize);
      }
    }
  }
}
