/*
 * Turns keys and pointer hits into changes of the truss's parallel arrays, in which a node or a
 * link is just an index. Each frame Update handles the keys first and the mouse second, so a mode
 * switched by a key already applies to a press in the same frame. Mouse picks go from PointerHit
 * through NearestNode to the selection, a new node or a link end. Because indices serve as
 * identity, a removal has to erase the same slot from each array and then renumber whatever refers
 * to higher slots. Drawing reads the same arrays and selection fields.
 */
#include "game/authoring/CarEdit.h"

#include <array>
#include <glm/geometric.hpp>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "game/authoring/EditorTrussFiles.h"
#include "game/authoring/TrussReferences.h"

namespace {

using engine::Input;
using engine::KeyCode;

// A fixed rate that ignores the camera's distance: a pointer movement of 50 pixels shifts the node
// by 0.5 units.
constexpr float kDragUnitsPerPixel = 0.01f;
constexpr engine::Color kPendingLinkColor{1, 0.92156863f, 0.015686275f, 1};

// The values SetLink gives to a link, whether it is drawn by hand or belongs to the basic frame.
struct LinkDefaults {
  float stiffness = 1000.0f;
  float damping = 10.0f;
  float elastic = 0.1f;
  float breaking = 10000.0f;
  float stretching = 0.2f;
  int flags = 0;
};
constexpr LinkDefaults kLinkDefaults;

// The order matters, because kFrameLinks names these nodes by position. Nodes 0 to 7 have positive
// z and 8 to 15 mirror them at negative z; within each eight, the first four lie at x = -0.8 and
// the other four at x = 0.8.
constexpr std::array<glm::vec3, 16> kFrameNodes = {{
    {-0.8f, 0.3f, 2.0f}, {-0.8f, 0.3f, 0.5f}, {-0.8f, 1.0f, 2.0f}, {-0.8f, 1.0f, 0.5f},
    {0.8f, 0.3f, 2.0f},  {0.8f, 0.3f, 0.5f},  {0.8f, 1.0f, 2.0f},  {0.8f, 1.0f, 0.5f},
    {-0.8f, 0.3f, -2.0f}, {-0.8f, 0.3f, -0.5f}, {-0.8f, 1.0f, -2.0f}, {-0.8f, 1.0f, -0.5f},
    {0.8f, 0.3f, -2.0f},  {0.8f, 0.3f, -0.5f},  {0.8f, 1.0f, -2.0f},  {0.8f, 1.0f, -0.5f},
}};

// Pairs of indices into kFrameNodes. For example {0, 8} joins z = 2 to z = -2 at the same x and y,
// so its rest length becomes 4, while {1, 9} spans 0.5 to -0.5 and gets 1.
constexpr std::array<std::pair<int, int>, 28> kFrameLinks = {{
    {0, 1},  {1, 3},  {3, 2},   {2, 0},   {8, 9},  {9, 11},  {11, 10}, {10, 8}, {0, 8},   {1, 9},
    {2, 10}, {3, 11}, {4, 12},  {5, 13},  {6, 14}, {7, 15},  {2, 6},   {3, 7},  {10, 14}, {11, 15},
    {0, 4},  {1, 5},  {8, 12},  {9, 13},  {0, 5},  {1, 4},   {8, 13},  {9, 12},
}};

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

/// Writes link `m`'s node pair and the editor's defaults, its rest length the current distance.
void SetLink(OvTruss& truss, int m, int node1, int node2) {
  // Both ends share one flat array, two entries per link: link 3 occupies entries 6 and 7. The
  // link count must already include `m`.
  truss.linkNodes[2 * m] = node1;
  truss.linkNodes[2 * m + 1] = node2;
  // Both node positions must be final before this call, otherwise the rest length is measured from
  // stale values.
  truss.linkLength[m] = glm::distance(truss.nodePosition[node1], truss.nodePosition[node2]);
  truss.linkStiffness[m] = kLinkDefaults.stiffness;
  truss.linkDamping[m] = kLinkDefaults.damping;
  truss.linkElastic[m] = kLinkDefaults.elastic;
  truss.linkBreaking[m] = kLinkDefaults.breaking;
  truss.linkStretching[m] = kLinkDefaults.stretching;
  truss.linkFlags[m] = kLinkDefaults.flags;
}

}  // namespace

void CarEdit::SetEditorCamera(engine::Camera* camera) { editorCamera_ = camera; }

// Assigns the camera unconditionally, so one passed to SetEditorCamera before this runs is
// replaced. With no cameras at all the reference becomes null and PointerHit reports no hit.
void CarEdit::Start() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera && !engine::Camera::allCameras().empty()) camera = engine::Camera::allCameras().front();
  editorCamera_ = camera;
}

// Outside edit mode the keys are not read at all, so E can switch the mode off but not on;
// entering it takes a change of `isEditMode` from elsewhere, such as the panel's button.
void CarEdit::Update() {
  if (!isEditMode || !currentTruss) return;
  HandleInput();
  HandleMouseInput();
}

void CarEdit::HandleInput() {
  if (Input::GetKeyDown(KeyCode::E)) {
    isEditMode = !isEditMode;
    engine::Log::Info("Edit mode: {}", OnOff(isEditMode));
  }
  if (Input::GetKeyDown(KeyCode::N)) {
    // The two add modes exclude each other, so the other one is cleared before this one is
    // toggled; otherwise one press could both add a node and pick a link end.
    isAddingLink = false;
    isAddingNode = !isAddingNode;
    engine::Log::Info("Add node mode: {}", OnOff(isAddingNode));
  }
  if (Input::GetKeyDown(KeyCode::L)) {
    isAddingNode = false;
    isAddingLink = !isAddingLink;
    engine::Log::Info("Add link mode: {}", OnOff(isAddingLink));
  }
  if (Input::GetKeyDown(KeyCode::Delete)) DeleteSelectedElement();
  // S has to go down while the left control key is held; the right control key does not count.
  if (Input::GetKeyDown(KeyCode::S) && Input::GetKey(KeyCode::LeftControl)) SaveTruss();
}

// Leaves `point` untouched when it returns false, so callers may read it only after a true result.
bool CarEdit::PointerHit(glm::vec3& point) const {
  const engine::Camera* camera = editorCamera_.get();
  if (!camera) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit)) return false;
  point = hit.point;
  return true;
}

void CarEdit::HandleMouseInput() {
  // Checked again because HandleInput may have left edit mode earlier in this same frame.
  if (!isEditMode) return;
  glm::vec3 hitPoint;
  // Selecting, dragging and adding all need the pointer over a collider. While it is off one, a
  // drag pauses and `lastMousePosition_` stays put, so the next frame with a hit applies the whole
  // movement since then at once.
  if (PointerHit(hitPoint)) {
    const bool pressed = Input::GetMouseButtonDown(0);
    if (pressed) {
      // Selection comes first so that the drag below acts on the newly picked node. Storing the
      // pointer here makes the movement zero in the frame of the press, so a plain click does not
      // shift the node.
      SelectNodeAtPosition(hitPoint);
      lastMousePosition_ = Input::mousePosition();
      isDragging_ = true;
    }
    if (Input::GetMouseButton(0) && isDragging_ && IsNode(selectedNodeIndex)) {
      const glm::vec3 pointer = Input::mousePosition();
      const glm::vec3 d = pointer - lastMousePosition_;
      const engine::Transform& view = editorCamera_->transform();
      currentTruss->nodePosition[selectedNodeIndex] += (view.right() * d.x + view.up() * d.y) * kDragUnitsPerPixel;
      lastMousePosition_ = pointer;
    }
    // Runs after the selection step, which would otherwise replace the new node's selection. As
    // the drag is already on, holding the button moves the new node from the next frame on.
    if (pressed && isAddingNode) AddNodeAtPosition(hitPoint);
    if (pressed && isAddingLink) HandleLinkCreation(hitPoint);
  }
  // Stands outside the hit test so that releasing the button over empty space also ends the drag.
  if (Input::GetMouseButtonUp(0)) isDragging_ = false;
}

// Also rejects the special values -1 (none) and kDeletedLinkStart, so callers can pass a selection
// or a pending start unchecked.
bool CarEdit::IsNode(int index) const { return currentTruss && index >= 0 && index < currentTruss->nodeCount(); }

// Needs a truss. Both comparisons are strict: with the default `nodeSize` of 0.1 a node must be
// nearer than 0.2, and of two equally near nodes the lower index wins. Returns -1 when none is in
// reach.
int CarEdit::NearestNode(const glm::vec3& position) const {
  float best = std::numeric_limits<float>::max();
  int nearest = -1;
  const float radius = 2.0f * nodeSize;
  for (int i = 0; i < currentTruss->nodeCount(); ++i) {
    const float d = glm::distance(currentTruss->nodePosition[i], position);
    if (d < best && d < radius) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

// A press with no node in reach stores -1 and so clears the selection.
void CarEdit::SelectNodeAtPosition(const glm::vec3& position) {
  selectedNodeIndex = NearestNode(position);
  selectedLinkIndex = -1;
  selectedConnectorIndex = -1;
}

void CarEdit::AddNodeAtPosition(const glm::vec3& position) {
  // The old count is the new node's index: in a truss of 16 nodes the new one is 16. The arrays
  // must grow before that slot is written.
  const int n = currentTruss->nodeCount();
  currentTruss->SetNodeCount(n + 1);
  currentTruss->nodePosition[n] = position;
  currentTruss->nodeMass[n] = kNewNodeMass;
  selectedNodeIndex = n;
  engine::Log::Info("Added new node at index: {}", n);
}

// Builds a link from two presses. The first picks the start, a later one on a different node adds
// the link and clears the start, even if AddLink refused the pair. A press on the start itself or
// near no node leaves the start pending.
void CarEdit::HandleLinkCreation(const glm::vec3& position) {
  const int picked = NearestNode(position);
  if (picked < 0) return;
  if (linkStartNode_ == -1) {
    linkStartNode_ = picked;
    engine::Log::Info("Link start node: {}", picked);
  } else if (picked != linkStartNode_) {
    AddLink(linkStartNode_, picked);
    linkStartNode_ = -1;
  }
}

void CarEdit::AddLink(int node1, int node2) {
  if (!currentTruss || !IsNode(node1) || !IsNode(node2)) return;
  OvTruss& truss = *currentTruss;
  for (int i = 0; i < truss.linkCount(); ++i) {
    const int a = truss.linkNodes[2 * i];
    const int b = truss.linkNodes[2 * i + 1];
    // Links have no direction, so 3-7 and 7-3 count as the same link.
    if ((a == node1 && b == node2) || (a == node2 && b == node1)) {
      engine::Log::Info("Link already exists!");
      return;
    }
  }
  const int m = truss.linkCount();
  truss.SetLinkCount(m + 1);
  SetLink(truss, m, node1, node2);
  selectedLinkIndex = m;
  engine::Log::Info("Added new link between nodes {} and {}", node1, node2);
}

void CarEdit::DeleteSelectedElement() {
  if (!currentTruss) return;
  if (selectedNodeIndex >= 0) {
    DeleteNode(selectedNodeIndex);
  } else if (selectedLinkIndex >= 0) {
    DeleteLink(selectedLinkIndex);
  }
}

// Removes the attached links while their node numbers are still valid, then the node, then closes
// the gap in everything that refers to nodes by index.
void CarEdit::DeleteNode(int nodeIndex) {
  if (!IsNode(nodeIndex)) return;
  OvTruss& truss = *currentTruss;
  std::vector<int> attached;
  for (int i = 0; i < truss.linkCount(); ++i) {
    if (truss.linkNodes[2 * i] == nodeIndex || truss.linkNodes[2 * i + 1] == nodeIndex) attached.push_back(i);
  }
  // Goes from the highest index down, since each removal shifts the links after it. With links 2
  // and 5 attached, removing 2 first would turn 5 into 4 and the next call would hit the wrong
  // link.
  for (auto it = attached.rbegin(); it != attached.rend(); ++it) DeleteLink(*it);

  truss.nodePosition.erase(truss.nodePosition.begin() + nodeIndex);
  truss.nodeMass.erase(truss.nodeMass.begin() + nodeIndex);
  // No remaining link names the deleted node, so just the higher numbers need to move: after
  // deleting node 3, a link 2-5 becomes 2-4.
  for (int& end : truss.linkNodes) {
    if (end > nodeIndex) --end;
  }
  truss_references::RemoveNode(truss, nodeIndex);
  // The pending start follows the same shift: with node 3 deleted, a start of 5 becomes 4. A start
  // of -1 passes through both tests unchanged, as `nodeIndex` is at least 0 here.
  if (linkStartNode_ == nodeIndex) {
    linkStartNode_ = kDeletedLinkStart;
  } else if (linkStartNode_ > nodeIndex) {
    --linkStartNode_;
  }
  // The link selection needs no reset here: DeleteLink cleared it if any link went, and otherwise
  // no link index changed.
  selectedNodeIndex = -1;
  engine::Log::Info("Deleted node {}", nodeIndex);
}

void CarEdit::DeleteLink(int linkIndex) {
  if (!currentTruss || linkIndex < 0 || linkIndex >= currentTruss->linkCount()) return;
  OvTruss& truss = *currentTruss;
  // Each of these arrays holds one value per link. Erasing the same slot in each keeps them
  // aligned; an array left out would give later links their neighbour's values. A new per-link
  // array has to be added to this list.
  const auto eraseAt = [linkIndex](auto& values) { values.erase(values.begin() + linkIndex); };
  // Removes the link's two entries; for link 3 that is the range from 6 up to, but not including,
  // 8.
  truss.linkNodes.erase(truss.linkNodes.begin() + 2 * linkIndex, truss.linkNodes.begin() + 2 * linkIndex + 2);
  eraseAt(truss.linkLength);
  eraseAt(truss.linkStiffness);
  eraseAt(truss.linkDamping);
  eraseAt(truss.linkElastic);
  eraseAt(truss.linkBreaking);
  eraseAt(truss.linkStretching);
  eraseAt(truss.linkFlags);
  truss_references::RemoveLink(truss, linkIndex);
  selectedLinkIndex = -1;
  engine::Log::Info("Deleted link {}", linkIndex);
}

void CarEdit::SaveTruss() {
  if (!currentTruss) return;
  EditorTrussFiles::Save(*currentTruss);
}

void CarEdit::CreateBasicCarFrame() {
  if (!currentTruss) return;
  OvTruss& truss = *currentTruss;
  truss.SetNodeCount(0);
  truss.SetLinkCount(0);
  truss.SetNodeCount(static_cast<int>(kFrameNodes.size()));
  for (std::size_t i = 0; i < kFrameNodes.size(); ++i) {
    truss.nodePosition[i] = kFrameNodes[i];
    truss.nodeMass[i] = kNewNodeMass;
  }
  // Comes after the positions are written, because the links take their rest lengths from them.
  CreateFrameLinks();
  // Needs the final counts, so it follows both fills. A node set entry of 20, for instance, goes,
  // as the frame's nodes end at 15.
  truss_references::KeepWithin(truss, truss.nodeCount(), truss.linkCount());
  engine::Log::Info("Created basic car frame with {} nodes and {} links", truss.nodeCount(), truss.linkCount());
}

// Expects a truss that already holds the frame's nodes; CreateBasicCarFrame ensures both.
void CarEdit::CreateFrameLinks() {
  OvTruss& truss = *currentTruss;
  truss.SetLinkCount(static_cast<int>(kFrameLinks.size()));
  for (std::size_t i = 0; i < kFrameLinks.size(); ++i) {
    SetLink(truss, static_cast<int>(i), kFrameLinks[i].first, kFrameLinks[i].second);
  }
}

// Does not look at `isEditMode`, so the truss is drawn in view mode too.
void CarEdit::OnDrawGizmos() {
  if (!currentTruss) return;
  const OvTruss& truss = *currentTruss;
  if (showNodes) {
    for (int i = 0; i < truss.nodeCount(); ++i) {
      engine::Gizmos::SetColor(i == selectedNodeIndex ? selectedNodeColor : nodeColor);
      engine::Gizmos::DrawSphere(truss.nodePosition[i], nodeSize);
    }
  }
  if (showLinks) {
    for (int i = 0; i < truss.linkCount(); ++i) {
      const int a = truss.linkNodes[2 * i];
      const int b = truss.linkNodes[2 * i + 1];
      // A link end outside the node range would index past the positions, so such a link is left
      // undrawn.
      if (!IsNode(a) || !IsNode(b)) continue;
      engine::Gizmos::SetColor(i == selectedLinkIndex ? selectedLinkColor : linkColor);
      engine::Gizmos::DrawLine(truss.nodePosition[a], truss.nodePosition[b]);
    }
  }
  // Previews the link from its pending start to the point under the pointer. IsNode filters out
  // both "no start" and a start whose node was deleted.
  if (isAddingLink && IsNode(linkStartNode_) && editorCamera_) {
    engine::Gizmos::SetColor(kPendingLinkColor);
    glm::vec3 hitPoint;
    if (PointerHit(hitPoint)) engine::Gizmos::DrawLine(truss.nodePosition[linkStartNode_], hitPoint);
  }
  if (showConnectors) DrawConnectors();
}

// The caller has checked that there is a truss. The wire sphere is half as large again as the
// node's sphere, 0.15 against 0.1 by default, so it stays visible around it. A node named by
// several sets is drawn once for each.
void CarEdit::DrawConnectors() const {
  const OvTruss& truss = *currentTruss;
  for (const OvTruss::NamedSet& set : truss.nodesSet) {
    engine::Gizmos::SetColor(connectorColor);
    for (const int n : set.indices) {
      if (IsNode(n)) engine::Gizmos::DrawWireSphere(truss.nodePosition[n], 1.5f * nodeSize);
    }
  }
}
