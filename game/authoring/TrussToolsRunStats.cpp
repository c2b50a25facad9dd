/*
 * Compares watched trusses with the state they had when Watch was called and counts what two scene
 * tools currently show. The constructor hooks Write into the runtime's report, Watch collects the
 * snapshots, and Write reads them together with the live trusses and changes neither. Snapshots
 * hold weak pointers, so watching a truss does not keep it alive.
 */
#include "game/authoring/TrussToolsRunStats.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/authoring/SoftBodyManager.h"
#include "game/authoring/TrussVisualizerScreenSpace.h"
#include "game/softbody/OvTruss.h"

namespace {

// Below this (metres) a change is the rounding of a round trip through a body's transform.
constexpr float kMoved = 1e-4f;

}  // namespace

TrussToolsRunStats::TrussToolsRunStats(engine::Runtime& runtime) {
  // The callback captures `this`, so the object must still exist whenever the runtime writes its
  // report.
  runtime.AddReportContributor("trussTools", [this](nlohmann::json& section) { Write(section); });
}

void TrussToolsRunStats::Watch(const std::shared_ptr<OvTruss>& truss) {
  if (!truss) return;
  // A second Watch of the same truss is ignored, which keeps the first snapshot as the baseline.
  // Expired entries lock to null and so cannot match.
  for (const Snapshot& s : watched_) {
    if (s.truss.lock() == truss) return;
  }
  watched_.push_back({truss, truss->nodePosition, truss->linkLength});
}

void TrussToolsRunStats::Write(nlohmann::json& section) const {
  int moved = 0;
  int changedLengths = 0;
  float maxShift = 0.0f;
  for (const Snapshot& s : watched_) {
    const std::shared_ptr<OvTruss> truss = s.truss.lock();
    // A truss that is gone adds no differences but still counts in "trusses", which is the size of
    // the list.
    if (!truss) continue;
    // Elements are compared by index up to the shorter array, so added nodes do not count as
    // moved.
    const std::size_t nodes = std::min(s.nodes.size(), truss->nodePosition.size());
    for (std::size_t i = 0; i < nodes; ++i) {
      const glm::vec3 d = truss->nodePosition[i] - s.nodes[i];
      const float shift = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      // A shift of (0.0003, 0.0004, 0) has length 0.0005 and counts. The maximum also takes shifts
      // below the limit, so "maxNodeShift" can be above zero while "movedNodes" is 0.
      if (shift > kMoved) ++moved;
      maxShift = std::max(maxShift, shift);
    }
    const std::size_t links = std::min(s.restLengths.size(), truss->linkLength.size());
    for (std::size_t j = 0; j < links; ++j)
      changedLengths += std::fabs(truss->linkLength[j] - s.restLengths[j]) > kMoved ? 1 : 0;
  }
  section["trusses"] = watched_.size();
  section["movedNodes"] = moved;
  section["maxNodeShift"] = maxShift;
  section["changedRestLengths"] = changedLengths;

  // Without a visualiser the key is left out, which differs from a visualiser that reports zeros;
  // the collider section below works alike.
  if (const auto* v = engine::FindObjectOfType<TrussVisualizerScreenSpace>()) {
    int shown = 0;
    for (int g = 0; g < v->nodeButtonCount(); ++g) {
      const engine::GameObject* button = v->NodeButton(g);
      shown += button && button->activeInHierarchy() ? 1 : 0;
    }
    int linesOn = 0;
    for (int l = 0; l < v->linkLineCount(); ++l) {
      const engine::LineRenderer* line = v->LinkLine(l);
      linesOn += line && line->enabled() ? 1 : 0;
    }
    section["visualiser"] = {{"started", v->started()},
                             {"buttons", v->nodeButtonCount()},
                             {"buttonsShown", shown},
                             {"lines", v->linkLineCount()},
                             {"linesShown", linesOn},
                             {"selected", v->GetSelectedNodeIndices().size()},
                             {"handle", v->GizmoInstance() != nullptr}};
  }
  if (const auto* sync = engine::FindObjectOfType<SoftBodyManager>()) {
    int trussObjects = 0;
    int spheres = 0;
    if (const engine::GameObject* container = sync->ColliderContainer()) {
      trussObjects = container->transform().childCount();
      // The container has two levels: children with 8 and 12 children of their own give 2 truss
      // objects and 20 spheres.
      for (int i = 0; i < trussObjects; ++i) spheres += container->transform().GetChild(i).childCount();
    }
    section["colliderSync"] = {
        {"bodies", sync->SoftBodies().size()}, {"trussObjects", trussObjects}, {"spheres", spheres}};
  }
}
