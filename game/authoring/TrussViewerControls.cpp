/*
 * Turns key presses into calls on the viewer and adds the viewer's state to the run report. The
 * selection lives in the viewer alone, and a negative index stands for nothing selected. Update
 * handles the selection keys before the movement keys, so N and an arrow pressed in the same frame
 * move the newly selected node.
 */
#include "game/authoring/TrussViewerControls.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/authoring/SimpleTrussViewer.h"
#include "game/softbody/OvTruss.h"

namespace {

using engine::Input;
using engine::KeyCode;

// Gives null for no selection, an index past the list or an empty entry, so callers need a single
// test.
const OvTruss* SelectedTruss(const SimpleTrussViewer& v) {
  const int part = v.selectedPartIndex;
  if (part < 0 || part >= static_cast<int>(v.trussFiles.size())) return nullptr;
  return v.trussFiles[part].get();
}

}  // namespace

void TrussViewerControls::Start() {
  if (!viewer) viewer = engine::FindObjectOfType<SimpleTrussViewer>();
  // The callback holds a Ref instead of `this`: once the component is gone the Ref gives null and
  // the callback returns without writing.
  engine::Ref<TrussViewerControls> self(this);
  engine::Runtime::Current().AddReportContributor("trussViewer", [self](nlohmann::json& out) {
    const TrussViewerControls* controls = self.get();
    const SimpleTrussViewer* v = controls ? controls->viewer.get() : nullptr;
    if (!v) return;
    out["parts"] = v->trussFiles.size();
    out["selectedPart"] = v->selectedPartIndex;
    out["selectedNode"] = v->selectedNodeIndex;
    out["selectedLink"] = v->selectedLinkIndex;
    const glm::vec3 w = v->GetSelectedNodeWorldPosition();
    out["selectedNodeWorld"] = {w.x, w.y, w.z};
    // The node index is checked against the current truss because the array below is subscripted
    // directly.
    if (const OvTruss* truss = SelectedTruss(*v); truss && v->selectedNodeIndex >= 0 &&
                                                  v->selectedNodeIndex < truss->nodeCount()) {
      const glm::vec3 p = truss->nodePosition[v->selectedNodeIndex];
      out["selectedNodePosition"] = {p.x, p.y, p.z};
    }
  });
}

void TrussViewerControls::Update() {
  if (!viewer) return;
  SimpleTrussViewer& v = *viewer;
  if (Input::GetKeyDown(KeyCode::P)) NextPart(v);
  if (Input::GetKeyDown(KeyCode::N)) NextNode(v);
  if (Input::GetKeyDown(KeyCode::K)) NextLink(v);
  if (Input::GetKeyDown(KeyCode::Escape)) {
    v.ClearSelection();
    LogSelection(v);
  }
  // Keys add up into one move: Right and Up with a step of 0.05 give (0.05, 0, 0.05) in a single
  // call, while Left and Right cancel and cause none.
  glm::vec3 move(0.0f);
  if (Input::GetKeyDown(KeyCode::RightArrow)) move.x += step;
  if (Input::GetKeyDown(KeyCode::LeftArrow)) move.x -= step;
  if (Input::GetKeyDown(KeyCode::UpArrow)) move.z += step;
  if (Input::GetKeyDown(KeyCode::DownArrow)) move.z -= step;
  if (Input::GetKeyDown(KeyCode::E)) move.y += step;
  if (Input::GetKeyDown(KeyCode::Q)) move.y -= step;
  if (move != glm::vec3(0.0f) && v.selectedNodeIndex >= 0) {
    v.MoveSelectedNode(v.GetSelectedNodeWorldPosition() + move);
  }
}

void TrussViewerControls::NextPart(SimpleTrussViewer& v) {
  const int parts = static_cast<int>(v.trussFiles.size());
  if (parts == 0) return;
  // With 3 parts, no selection (-1) gives 3 % 3 = 0 and the last part gives 6 % 3 = 0.
  v.SelectNode((v.selectedPartIndex + 1 + parts) % parts, 0);
  LogSelection(v);
}

void TrussViewerControls::NextNode(SimpleTrussViewer& v) {
  const OvTruss* truss = SelectedTruss(v);
  // The empty test also keeps the modulo below from dividing by zero; NextLink does the same for
  // links.
  if (!truss || truss->nodeCount() == 0) return;
  // Index -1 leads to node 0, and the last node wraps round to node 0.
  v.SelectNode(v.selectedPartIndex, (v.selectedNodeIndex + 1) % truss->nodeCount());
  LogSelection(v);
}

void TrussViewerControls::NextLink(SimpleTrussViewer& v) {
  const OvTruss* truss = SelectedTruss(v);
  if (!truss || truss->linkCount() == 0) return;
  v.SelectLink(v.selectedPartIndex, (v.selectedLinkIndex + 1) % truss->linkCount());
  LogSelection(v);
}

// Called after the viewer has acted, so the log shows the indices it really holds, not those
// requested.
void TrussViewerControls::LogSelection(const SimpleTrussViewer& v) const {
  engine::Log::Info("Viewer selection: part {}, node {}, link {}", v.selectedPartIndex, v.selectedNodeIndex,
                    v.selectedLinkIndex);
}
