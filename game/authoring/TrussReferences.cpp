#include "game/authoring/TrussReferences.h"

#include <algorithm>
#include <vector>

#include "game/softbody/OvTruss.h"

namespace truss_references {
namespace {

/// Drops every entry equal to `removed` and lowers the entries above it by one.
void RemoveIndex(std::vector<int>& indices, int removed) {
  std::erase(indices, removed);
  for (int& i : indices) {
    if (i > removed) --i;
  }
}

void RemoveIndexFromSets(std::vector<OvTruss::NamedSet>& sets, int removed) {
  for (OvTruss::NamedSet& set : sets) RemoveIndex(set.indices, removed);
}

template <class T>
void EraseEntry(std::vector<T>& values, int index) {
  if (index < static_cast<int>(values.size())) values.erase(values.begin() + index);
}

/// Removes every face for which `drop(faceIndex)` holds, keeping the per-face arrays and the face
/// sets in step. Faces are visited from the last down so the indices still to visit stay valid.
template <class Drop>
void RemoveFaces(OvTruss& truss, Drop drop) {
  for (int f = truss.faceCount() - 1; f >= 0; --f) {
    if (!drop(f)) continue;
    truss.faceNodes.erase(truss.faceNodes.begin() + 3 * f, truss.faceNodes.begin() + 3 * f + 3);
    EraseEntry(truss.faceFlags, f);
    EraseEntry(truss.faceMatter, f);
    EraseEntry(truss.faceEnvelope, f);
    RemoveIndexFromSets(truss.facesSet, f);
  }
}

bool FaceUses(const OvTruss& truss, int face, int node) {
  return truss.faceNodes[3 * face] == node || truss.faceNodes[3 * face + 1] == node ||
         truss.faceNodes[3 * face + 2] == node;
}

void DropFrom(std::vector<OvTruss::NamedSet>& sets, int count) {
  for (OvTruss::NamedSet& set : sets) std::erase_if(set.indices, [count](int i) { return i < 0 || i >= count; });
}

}  // namespace

void RemoveNode(OvTruss& truss, int node) {
  RemoveFaces(truss, [&](int f) { return FaceUses(truss, f, node); });
  for (int& n : truss.faceNodes) {
    if (n > node) --n;
  }
  RemoveIndexFromSets(truss.nodesSet, node);
}

void RemoveLink(OvTruss& truss, int link) { RemoveIndexFromSets(truss.linksSet, link); }

void KeepWithin(OvTruss& truss, int nodeCount, int linkCount) {
  RemoveFaces(truss, [&](int f) {
    for (int c = 0; c < 3; ++c) {
      const int n = truss.faceNodes[3 * f + c];
      if (n < 0 || n >= nodeCount) return true;
    }
    return false;
  });
  DropFrom(truss.nodesSet, nodeCount);
  DropFrom(truss.linksSet, linkCount);
}

}  // namespace truss_references
