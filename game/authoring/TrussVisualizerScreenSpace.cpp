/*
 * Builds one canvas button per truss node and one line per link, and moves them to the trusses'
 * current positions on each update. Nodes and links carry global indices that run through the
 * present trusses in list order, absent ones taking no numbers; the button and line lists, the
 * selection and the lookup maps share these indices. Start resolves the trusses, then builds the
 * picture and after it the toggles. Clicks and rectangles change the selection, which replaces the
 * handle object; handle drags write node positions into the shared trusses, from which buttons and
 * lines are placed again.
 */
#include "game/authoring/TrussVisualizerScreenSpace.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/PointerDispatch.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
#include "game/authoring/TrussToggleBuilder.h"
#include "game/authoring/TrussToolsRunStats.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"

namespace {

std::string VectorText(const glm::vec3& v) {
  return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

}  // namespace

TrussVisualizerScreenSpace::TrussVisualizerScreenSpace() = default;
TrussVisualizerScreenSpace::~TrussVisualizerScreenSpace() = default;

// Buttons are stored in global order, so g is the list position. An index outside the list gives
// null, which callers test for instead of checking the range themselves.
engine::GameObject* TrussVisualizerScreenSpace::NodeButton(int g) const {
  if (g < 0 || static_cast<std::size_t>(g) >= nodeUIObjects.size()) return nullptr;
  return nodeUIObjects[static_cast<std::size_t>(g)].get();
}

engine::LineRenderer* TrussVisualizerScreenSpace::LinkLine(int g) const {
  if (g < 0 || static_cast<std::size_t>(g) >= linkRenderers.size()) return nullptr;
  return linkRenderers[static_cast<std::size_t>(g)].get();
}

// Searches by truss index because absent trusses have no entry: with truss 1 absent, the toggle of
// truss 2 is the second entry.
engine::Toggle* TrussVisualizerScreenSpace::TrussToggle(int trussIndex) const {
  for (const auto& [t, toggle] : trussToggles) {
    if (t == trussIndex) return toggle.get();
  }
  return nullptr;
}

engine::GameObject* TrussVisualizerScreenSpace::GizmoInstance() const {
  return gizmoInstance.get();
}

// A truss without a toggle counts as on. The first build relies on this, since its lines are
// created before any toggle exists.
bool TrussVisualizerScreenSpace::TrussToggleOn(int trussIndex) const {
  const engine::Toggle* toggle = TrussToggle(trussIndex);
  return toggle == nullptr || toggle->isOn();
}

void TrussVisualizerScreenSpace::Start() {
  mainCamera = engine::Camera::main();
  // Gathers the unset fields first, so one error names them all. Returning on that error leaves
  // started_ false, and Update then does nothing.
  std::vector<const char*> missing;
  if (!canvas) missing.push_back("canvas");
  if (!nodeUIPrefab) missing.push_back("nodeUIPrefab");
  if (softBodies.empty()) missing.push_back("softBodies");
  if (!selectionRectImage) missing.push_back("selectionRectImage");
  if (!gizmoPrefab) missing.push_back("gizmoPrefab");
  if (!linksToggle) missing.push_back("linksToggle");
  if (!toggleContainer) missing.push_back("toggleContainer");
  if (!highlightLinkMaterial) missing.push_back("highlightLinkMaterial");
  if (!defaultLinkMaterial) missing.push_back("defaultLinkMaterial");
  if (!missing.empty()) {
    engine::Log::Error("TrussVisualizerScreenSpace on {}: {} is not assigned!", gameObject().name(),
                       fmt::join(missing, ", "));
    return;
  }
  // Slots match softBodies by position and stay null for a body without a truss, so a truss index
  // is also an index into softBodies.
  trusses.assign(softBodies.size(), nullptr);
  for (std::size_t i = 0; i < softBodies.size(); ++i) {
    const Norvane::QB_SoftBody* body = softBodies[i].get();
    if (body && body->truss) {
      // Shares the body's truss object instead of copying it, so edits made here reach the body's
      // own node positions.
      trusses[i] = body->truss;
    } else {
      engine::Log::Warning("SoftBody {} has no valid OvTruss!", i);
    }
  }
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvasRect = &engine::RectTransform::Of(canvas->gameObject());
  selectionRectImage->gameObject().SetActive(false);
  selectionRectImage->SetColor(engine::Color{0.0f, 0.0f, 1.0f, 0.3f});
  linksToggle->onValueChanged().AddListener([this](bool isOn) { OnLinksToggleChanged(isOn); });
  started_ = true;
  auto& stats = engine::Runtime::Current().Module<TrussToolsRunStats>();
  for (const auto& truss : trusses) stats.Watch(truss);
  VisualizeTrusses();
  CreateTrussToggles();
}

// The picture comes first because it reads the old toggles for the lines' visibility. In the other
// order, CreateTrussToggles would hide the old buttons of a switched-off truss and the rebuild
// would then replace them with visible ones.
void TrussVisualizerScreenSpace::RefreshVisualization() {
  VisualizeTrusses();
  CreateTrussToggles();
}

// Assigns the global indices. With 3 nodes, an absent truss and 4 nodes, the node bases are 0 and
// 3, so truss 2 owns global nodes 3 to 6. Other methods recompute these bases from the current
// counts, so a truss whose node or link count changes needs a rebuild to stay in step.
void TrussVisualizerScreenSpace::VisualizeTrusses() {
  ClearVisualization();
  trussNodeIndices.clear();
  trussLinkIndices.clear();
  int nodeBase = 0;
  int linkBase = 0;
  for (std::size_t ti = 0; ti < trusses.size(); ++ti) {
    const OvTruss* truss = trusses[ti].get();
    if (!truss) continue;
    const int t = static_cast<int>(ti);
    std::vector<int>& nodeList = trussNodeIndices[t];
    std::vector<int>& linkList = trussLinkIndices[t];
    for (int i = 0; i < truss->nodeCount(); ++i) {
      const int g = nodeBase + i;
      engine::GameObject& button = engine::Instantiate(*nodeUIPrefab, &canvas->transform());
      engine::RectTransform::Of(button).SetSizeDelta(glm::vec2(nodeSize, nodeSize));
      UpdateNodePosition(button, truss->nodePosition[static_cast<std::size_t>(i)]);
      // Image, label and button are each optional: a prefab lacking one still yields a placed
      // object that keeps its slot in the numbering.
      if (auto* image = button.GetComponent<engine::Image>()) image->SetColor(defaultNodeColor);
      if (auto* label = button.GetComponentInChildren<engine::Text>())
        label->SetText(fmt::format("Node {}", g));
      if (auto* b = button.GetComponent<engine::Button>())
        b->onClick().AddListener([this, g] { OnNodeClicked(g); });
      nodeUIObjects.emplace_back(button);
      nodeToTrussIndex[g] = t;
      nodeList.push_back(g);
    }
    for (int j = 0; j < truss->linkCount(); ++j) {
      engine::GameObject& object = engine::GameObject::Create(fmt::format("Link_{}_{}", t, j));
      object.transform().SetParent(&transform(), false);
      auto& line = object.AddComponent<engine::LineRenderer>();
      // The test is on the list position, so if entry 0 has no truss, no line gets the highlight
      // material.
      line.SetSharedMaterial(t == 0 ? highlightLinkMaterial : defaultLinkMaterial);
      line.SetStartWidth(0.01f);
      line.SetEndWidth(0.01f);
      line.SetPositionCount(2);
      line.SetUseWorldSpace(true);
      linkRenderers.emplace_back(line);
      // The line must already be in linkRenderers here, because UpdateLinkLine looks it up by its
      // global index.
      UpdateLinkLine(t, j, linkBase + j);
      // A link shows while both the global toggle and its truss's toggle are on. Both toggle
      // handlers apply the same rule.
      line.SetEnabled(linksToggle->isOn() && TrussToggleOn(t));
      linkList.push_back(linkBase + j);
    }
    nodeBase += truss->nodeCount();
    linkBase += truss->linkCount();
  }
}

void TrussVisualizerScreenSpace::CreateTrussToggles() {
  // The new toggles take the states of the old ones, so a refresh keeps each truss's choice.
  std::map<int, bool> previous;
  for (const auto& [t, toggle] : trussToggles) {
    // A toggle that is already gone leaves no saved state, and its truss starts as on.
    if (engine::Toggle* old = toggle.get()) {
      previous[t] = old->isOn();
      engine::Destroy(old->gameObject());
    }
  }
  trussToggles.clear();
  for (std::size_t ti = 0; ti < trusses.size(); ++ti) {
    if (!trusses[ti]) continue;
    const int t = static_cast<int>(ti);
    engine::Toggle& toggle = BuildTrussToggle(t, *toggleContainer);
    const auto it = previous.find(t);
    const bool on = it == previous.end() || it->second;
    toggle.SetIsOnWithoutNotify(on);  // before the listener: building raises no change event
    toggle.onValueChanged().AddListener([this, t](bool isOn) { OnTrussToggleChanged(t, isOn); });
    trussToggles.emplace_back(t, toggle);
    // New buttons start out visible and the silent set above does not run OnTrussToggleChanged, so
    // an off state is applied to them here. The lines already got theirs in VisualizeTrusses.
    if (!on) {
      for (const int g : trussNodeIndices[t]) {
        if (engine::GameObject* button = NodeButton(g)) button->SetActive(false);
      }
    }
  }
}

// Press, hold and release are handled in this order within one frame, so a click that starts and
// ends in the same frame still counts as a click and clears the selection.
void TrussVisualizerScreenSpace::Update() {
  if (!started_) return;
  UpdateNodePositions();
  const bool pressed = engine::Input::GetMouseButtonDown(0);
  const bool held = engine::Input::GetMouseButton(0);
  const bool released = engine::Input::GetMouseButtonUp(0);
  const glm::vec2 pointer(engine::Input::mousePosition());

  // The UI test applies to the press alone: once started, a rectangle continues even when the
  // pointer passes over buttons.
  if (pressed && !PointerOverUi()) {
    isDraggingSelection_ = true;
    selectionStartPos = pointer;
    selectionRectImage->gameObject().SetActive(true);
  }
  if (isDraggingSelection_) {
    if (held) UpdateSelectionRect();
    if (released) {
      isDraggingSelection_ = false;
      selectionRectImage->gameObject().SetActive(false);
      // A rectangle adds what it encloses and keeps it; a click in empty space clears.
      if (pointer != selectionStartPos) {
        SelectNodesInRect();
      } else {
        ClearSelection();
      }
    }
  }
  // Dropping the offsets makes the next MoveSelectedNodes call record new ones. From the next
  // frame on, UpdateNodePositions centres the handle object on the moved nodes again.
  if (isDraggingGizmo_ && released) {
    nodeOffsets.reset();
    isDraggingGizmo_ = false;
  }
}

bool TrussVisualizerScreenSpace::PointerOverUi() const {
  if (engine::UiEventSystem::Current().IsPointerOverGameObject()) return true;
  // A press that the pointer callbacks gave to a handle's collider belongs to the handle.
  const engine::GameObject* pressedObject =
      engine::Runtime::Current().Module<engine::PointerDispatch>().pressed();
  return pressedObject != nullptr && pressedObject->GetComponent<GizmoPlane>() != nullptr;
}

// Subtracts the node counts of the present trusses ahead of this one. With counts 3, absent and 4,
// global node 5 belongs to truss 2, the offset is 3 and the result 2. An unknown index gives -1.
// The result is not checked against the truss's current size; NodePosition does that.
int TrussVisualizerScreenSpace::GetLocalNodeIndex(int globalNodeIndex) const {
  const auto it = nodeToTrussIndex.find(globalNodeIndex);
  if (it == nodeToTrussIndex.end()) return -1;
  int offset = 0;
  for (int t = 0; t < it->second; ++t) {
    if (trusses[static_cast<std::size_t>(t)]) offset += trusses[static_cast<std::size_t>(t)]->nodeCount();
  }
  return globalNodeIndex - offset;
}

// Sums the link counts ahead of trussIndex: with 5 links, an absent truss and 2 links, truss 2
// starts at 5. An index past the end gives the total.
int TrussVisualizerScreenSpace::GetLinkIndexOffset(int trussIndex) const {
  int offset = 0;
  for (int t = 0; t < trussIndex && static_cast<std::size_t>(t) < trusses.size(); ++t) {
    if (trusses[static_cast<std::size_t>(t)]) offset += trusses[static_cast<std::size_t>(t)]->linkCount();
  }
  return offset;
}

// Points into the truss's own array, so writing through the result moves the node. Use it at once
// and do not store it, since resizing that array would invalidate it.
glm::vec3* TrussVisualizerScreenSpace::NodePosition(int g) const {
  const auto it = nodeToTrussIndex.find(g);
  if (it == nodeToTrussIndex.end()) return nullptr;
  OvTruss* truss = trusses[static_cast<std::size_t>(it->second)].get();
  const int local = GetLocalNodeIndex(g);
  if (!truss || local < 0 || local >= truss->nodeCount()) return nullptr;  // the truss shrank
  return &truss->nodePosition[static_cast<std::size_t>(local)];
}

// Converts screen pixels to the local coordinates of the canvas rectangle. On false the callers
// ignore the output and leave their UI object where it was.
bool TrussVisualizerScreenSpace::ScreenToCanvas(const glm::vec2& screen, glm::vec2& local) const {
  const engine::RectTransform* rect = canvasRect.get();
  const engine::Canvas* c = canvas.get();
  if (!rect || !c) return false;
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, c->worldCamera(),
                                                                          local);
}

void TrussVisualizerScreenSpace::UpdateNodePosition(engine::GameObject& button,
                                                    const glm::vec3& worldPosition) {
  const engine::Camera* camera = mainCamera.get();
  if (!camera) return;
  // The depth in z is dropped below, so a button's place depends on the projected x and y alone.
  const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
  glm::vec2 local(0.0f);
  if (ScreenToCanvas(glm::vec2(screen), local)) engine::RectTransform::Of(button).SetAnchoredPosition(local);
}

void TrussVisualizerScreenSpace::UpdateLinkLine(int t, int j, int globalLink) {
  engine::LineRenderer* line = LinkLine(globalLink);
  const OvTruss* truss = trusses[static_cast<std::size_t>(t)].get();
  if (!line || !truss) return;
  // Each link takes two consecutive entries holding node indices local to the truss: link 3 reads
  // entries 6 and 7.
  const int a = truss->linkNodes[static_cast<std::size_t>(2 * j)];
  const int b = truss->linkNodes[static_cast<std::size_t>(2 * j + 1)];
  // A link that names a node outside the truss leaves the line's points as they were.
  if (a < 0 || a >= truss->nodeCount() || b < 0 || b >= truss->nodeCount()) return;
  line->SetPosition(0, truss->nodePosition[static_cast<std::size_t>(a)]);
  line->SetPosition(1, truss->nodePosition[static_cast<std::size_t>(b)]);
}

void TrussVisualizerScreenSpace::UpdateNodePositions() {
  int nodeBase = 0;
  for (std::size_t ti = 0; ti < trusses.size(); ++ti) {
    const OvTruss* truss = trusses[ti].get();
    if (!truss) continue;
    const int t = static_cast<int>(ti);
    for (int i = 0; i < truss->nodeCount(); ++i) {
      if (engine::GameObject* button = NodeButton(nodeBase + i))
        UpdateNodePosition(*button, truss->nodePosition[static_cast<std::size_t>(i)]);
    }
    const int linkBase = GetLinkIndexOffset(t);
    for (int j = 0; j < truss->linkCount(); ++j) UpdateLinkLine(t, j, linkBase + j);
    nodeBase += truss->nodeCount();
  }
  // The centre must stand still during a drag. MoveSelectedNodes adds the offset to
  // gizmoStartPosition, so updating that from the moved nodes would count the movement again on
  // every call.
  if (!isDraggingGizmo_) UpdateGizmoPosition();
}

void TrussVisualizerScreenSpace::UpdateSelectionRect() {
  const glm::vec2 m(engine::Input::mousePosition());
  // Sorting each axis separately allows a drag in any direction: from (50, 20) to (10, 80) the
  // corners are (10, 20) and (50, 80).
  const glm::vec2 lo = glm::min(selectionStartPos, m);
  const glm::vec2 hi = glm::max(selectionStartPos, m);
  glm::vec2 localLo(0.0f);
  glm::vec2 localHi(0.0f);
  // Both corners are converted before the size is taken, because canvas units need not equal
  // screen pixels.
  if (!ScreenToCanvas(lo, localLo) || !ScreenToCanvas(hi, localHi)) return;
  engine::RectTransform& rect = engine::RectTransform::Of(selectionRectImage->gameObject());
  rect.SetAnchoredPosition(localLo);
  rect.SetSizeDelta(localHi - localLo);
}

// Tests the nodes' projected points afresh, not the button rectangles, so a button that merely
// overlaps the edge is not picked.
void TrussVisualizerScreenSpace::SelectNodesInRect() {
  const glm::vec2 m(engine::Input::mousePosition());
  const glm::vec2 lo = glm::min(selectionStartPos, m);
  const glm::vec2 hi = glm::max(selectionStartPos, m);
  const engine::Camera* camera = mainCamera.get();
  int nodeBase = 0;
  for (const std::shared_ptr<OvTruss>& truss : trusses) {
    if (!truss) continue;
    for (int i = 0; camera && i < truss->nodeCount(); ++i) {
      const int g = nodeBase + i;
      const glm::vec3 q = camera->WorldToScreenPoint(truss->nodePosition[static_cast<std::size_t>(i)]);
      // The lower edges are inside and the upper ones outside: for x from 10 to 50, a node at 10
      // is taken and one at 50 is not. A purely horizontal or vertical drag therefore encloses
      // nothing.
      const bool inside = lo.x <= q.x && q.x < hi.x && lo.y <= q.y && q.y < hi.y;
      // The search keeps the selection free of duplicates. A node listed twice would pull the
      // centre towards itself and need two clicks to be deselected.
      if (inside && NodeButton(g) &&
          std::find(selectedNodeIndices.begin(), selectedNodeIndices.end(), g) == selectedNodeIndices.end()) {
        selectedNodeIndices.push_back(g);
        ColourNode(g, selectedNodeColor);
      }
    }
    nodeBase += truss->nodeCount();
  }
  UpdateGizmo();
  LogSelection();
}

void TrussVisualizerScreenSpace::ColourNode(int g, const engine::Color& color) const {
  if (const engine::GameObject* button = NodeButton(g)) {
    if (auto* image = button->GetComponent<engine::Image>()) image->SetColor(color);
  }
}

void TrussVisualizerScreenSpace::LogSelection() const {
  engine::Log::Info("Selected nodes: {}", fmt::join(selectedNodeIndices, ", "));
}

// Flips the node's membership. Deselecting comes first and needs no existing node, so an index
// whose node has vanished can still be removed.
void TrussVisualizerScreenSpace::OnNodeClicked(int g) {
  const auto it = std::find(selectedNodeIndices.begin(), selectedNodeIndices.end(), g);
  if (it != selectedNodeIndices.end()) {
    selectedNodeIndices.erase(it);
    ColourNode(g, defaultNodeColor);
    engine::Log::Info("Node {} deselected!", g);
  } else {
    if (!NodePosition(g)) return;  // no such node (any more)
    selectedNodeIndices.push_back(g);
    ColourNode(g, selectedNodeColor);
    // NodePosition has just succeeded, so the map entry, the truss and the local index are valid.
    // The mass array is checked separately, and 0 is logged when it is too short.
    const OvTruss& truss = *trusses[static_cast<std::size_t>(nodeToTrussIndex.at(g))];
    const int local = GetLocalNodeIndex(g);
    const float mass = static_cast<std::size_t>(local) < truss.nodeMass.size()
                           ? truss.nodeMass[static_cast<std::size_t>(local)]
                           : 0.0f;
    engine::Log::Info("Node {} selected! Mass: {}", g, mass);
  }
  UpdateGizmo();
  LogSelection();
}

void TrussVisualizerScreenSpace::ClearSelection() {
  // Recolouring must precede the clear, since this list is what tells which buttons carry the
  // selected colour.
  for (const int g : selectedNodeIndices) ColourNode(g, defaultNodeColor);
  selectedNodeIndices.clear();
  nodeOffsets.reset();
  if (engine::GameObject* gizmo = gizmoInstance.get()) engine::Destroy(*gizmo);
  gizmoInstance.reset();
  engine::Log::Info("Selection cleared!");
}

// Leaves the truss toggles alone, because the rebuild and CreateTrussToggles still have to read
// their states.
void TrussVisualizerScreenSpace::ClearVisualization() {
  for (const auto& button : nodeUIObjects) {
    if (engine::GameObject* o = button.get()) engine::Destroy(*o);
  }
  nodeUIObjects.clear();
  for (const auto& line : linkRenderers) {
    if (engine::LineRenderer* l = line.get()) engine::Destroy(l->gameObject());
  }
  linkRenderers.clear();
  if (engine::GameObject* gizmo = gizmoInstance.get()) engine::Destroy(*gizmo);
  gizmoInstance.reset();
  nodeToTrussIndex.clear();
  trussNodeIndices.clear();
  trussLinkIndices.clear();
  // The button list is already empty, so nothing is recoloured here. The selection must still be
  // dropped, as its old global indices could name different nodes after a rebuild.
  ClearSelection();
}

// Replaces the handle object whenever the selection changes. This also ends a drag in progress,
// whose recorded offsets belong to the previous selection and centre.
void TrussVisualizerScreenSpace::UpdateGizmo() {
  if (engine::GameObject* gizmo = gizmoInstance.get()) engine::Destroy(*gizmo);
  gizmoInstance.reset();
  isDraggingGizmo_ = false;
  nodeOffsets.reset();
  if (selectedNodeIndices.empty()) return;
  engine::GameObject& gizmo = engine::Instantiate(*gizmoPrefab, &transform());
  gizmoInstance = gizmo;
  // Sets gizmoStartPosition too, which the first drag call needs in order to compute its offsets.
  UpdateGizmoPosition();
  for (GizmoPlane* handle : gizmo.GetComponentsInChildren<GizmoPlane>()) {
    // A handle that is inactive at this moment gets no listener, even if it is activated later.
    if (!handle->isActiveAndEnabled()) continue;
    // The plane is copied when the listener is added, so a later change of planeType does not
    // reach it.
    const GizmoPlane::PlaneType type = handle->planeType;
    handle->OnDrag.Add([this, type](glm::vec3 offset) { MoveSelectedNodes(type, offset); });
  }
}

// Averages the selected nodes that still exist: x values 1, 3 and 8 give 4. If none is left, both
// the handle object and gizmoStartPosition keep their last values.
void TrussVisualizerScreenSpace::UpdateGizmoPosition() {
  engine::GameObject* gizmo = gizmoInstance.get();
  if (!gizmo || selectedNodeIndices.empty()) return;
  glm::vec3 sum(0.0f);
  int count = 0;
  for (const int g : selectedNodeIndices) {
    if (const glm::vec3* p = NodePosition(g)) {
      sum += *p;
      ++count;
    }
  }
  if (count == 0) return;
  const glm::vec3 c = sum / static_cast<float>(count);
  gizmo->transform().SetPosition(c);
  gizmoStartPosition = c;
}

// Takes the offset as the whole movement since the drag began, not as a step from the previous
// call. With nodes at x 1 and 3 the centre is 2 and the stored offsets are -1 and 1; an offset of
// 5 puts them at 6 and 8, and a following offset of 6 at 7 and 9.
void TrussVisualizerScreenSpace::MoveSelectedNodes(GizmoPlane::PlaneType planeType, const glm::vec3& offset) {
  if (!isDraggingGizmo_) {
    isDraggingGizmo_ = true;
    nodeOffsets.emplace();
    for (const int g : selectedNodeIndices) {
      if (const glm::vec3* p = NodePosition(g)) {
        const glm::vec3 o = *p - gizmoStartPosition;
        (*nodeOffsets)[g] = o;
        engine::Log::Info("Node {} offset: {}", g, VectorText(o));
      }
    }
  }
  glm::vec3 flat = offset;
  // Clears the axis perpendicular to the handle's plane, so the nodes cannot leave it: for XZ, (1,
  // 2, 3) becomes (1, 0, 3).
  switch (planeType) {
    case GizmoPlane::PlaneType::XY:
      flat.z = 0.0f;
      break;
    case GizmoPlane::PlaneType::XZ:
      flat.y = 0.0f;
      break;
    case GizmoPlane::PlaneType::YZ:
      flat.x = 0.0f;
      break;
  }
  engine::Log::Info("Projected offset: {}", VectorText(flat));
  for (const int g : selectedNodeIndices) {
    glm::vec3* p = NodePosition(g);
    const auto it = nodeOffsets->find(g);
    // Skips nodes that no longer exist and those for which no offset was recorded when the drag
    // began.
    if (!p || it == nodeOffsets->end()) continue;
    *p = gizmoStartPosition + flat + it->second;
    engine::Log::Info("Node {} new position: {}", g, VectorText(*p));
  }
  // Shows the edit at once. The drag flag is set here, so the handle object is not recentred by
  // this call.
  UpdateNodePositions();
}

// Switching links on reveals just those of trusses whose own toggle is on; switching them off
// hides them for every truss.
void TrussVisualizerScreenSpace::OnLinksToggleChanged(bool isOn) {
  for (const auto& [t, links] : trussLinkIndices) {
    for (const int l : links) {
      if (engine::LineRenderer* line = LinkLine(l)) line->SetEnabled(isOn && TrussToggleOn(t));
    }
  }
  engine::Log::Info("Global Links {}", isOn ? "enabled" : "disabled");
}

// Node buttons follow this toggle alone, while links also depend on the global one.
void TrussVisualizerScreenSpace::OnTrussToggleChanged(int t, bool isOn) {
  if (const auto it = trussNodeIndices.find(t); it != trussNodeIndices.end()) {
    for (const int g : it->second) {
      if (engine::GameObject* button = NodeButton(g)) button->SetActive(isOn);
    }
  }
  // If the links toggle no longer exists, it counts as off and the truss's lines stay hidden.
  const bool linksOn = linksToggle && linksToggle->isOn();
  if (const auto it = trussLinkIndices.find(t); it != trussLinkIndices.end()) {
    for (const int l : it->second) {
      if (engine::LineRenderer* line = LinkLine(l)) line->SetEnabled(isOn && linksOn);
    }
  }
  engine::Log::Info("Truss {} {}", t, isOn ? "enabled" : "disabled");
}
