/*
 * Resizes a truss's parallel arrays together and looks up its named index sets. Each setter passes
 * one shared refusal check, then resizes every array of its group, so entry i keeps meaning the
 * same element in all of them. Counts are not stored but derived from one array per group.
 */
#include "game/softbody/OvTruss.h"

#include <cstddef>

#include "engine/core/Log.h"

namespace {

// The return type follows the constness of the list, so one body serves both kinds of overload.
// The front() call is only inspected for its type and never runs, so an empty list yields null.
template <class Set>
auto FindSet(Set& sets, std::string_view name) -> decltype(&sets.front().indices) {
  for (auto& set : sets) {
    if (set.name == name) return &set.indices;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<OvTruss> OvTruss::CreateAsset() {
  auto truss = engine::CreateInstance<OvTruss>();
  truss->SetName(std::string(kNewAssetName));
  return truss;
}

bool OvTruss::AcceptCount(const char* what, int count) const {
  // Tested before the callers cast to size_t, where -1 would become a huge size.
  if (count >= 0) return true;
  engine::Log::Error("Truss \"{}\": {} count {} refused (must be 0 or more)", name(), what, count);
  return false;
}

int OvTruss::nodeCount() const {
  return static_cast<int>(nodePosition.size());
}

// Link and face indices stay as they are, so after shrinking they can name nodes that are gone.
void OvTruss::SetNodeCount(int count) {
  if (!AcceptCount("node", count)) return;
  const auto n = static_cast<std::size_t>(count);
  nodePosition.resize(n, glm::vec3(0.0f));
  nodeMass.resize(n, 0.0f);
}

int OvTruss::linkCount() const {
  return static_cast<int>(linkNodes.size() / 2);
}

void OvTruss::SetLinkCount(int count) {
  if (!AcceptCount("link", count)) return;
  const auto n = static_cast<std::size_t>(count);
  // A count of 3 gives 6 entries here and 3 in the other arrays. An added link joins node 0 to
  // itself until its ends are set.
  linkNodes.resize(2 * n, 0);
  linkLength.resize(n, 0.0f);
  linkStiffness.resize(n, 0.0f);
  linkDamping.resize(n, 0.0f);
  linkElastic.resize(n, 0.0f);
  linkBreaking.resize(n, 0.0f);
  linkStretching.resize(n, 0.0f);
  linkFlags.resize(n, 0);
}

int OvTruss::faceCount() const {
  return static_cast<int>(faceNodes.size() / 3);
}

void OvTruss::SetFaceCount(int count) {
  if (!AcceptCount("face", count)) return;
  const auto n = static_cast<std::size_t>(count);
  faceNodes.resize(3 * n, 0);
  faceFlags.resize(n, 0);
  faceMatter.resize(n, 0);
  faceEnvelope.resize(n, 0.0f);
}

std::vector<int>* OvTruss::FindNodeSet(std::string_view name) {
  return FindSet(nodesSet, name);
}
std::vector<int>* OvTruss::FindLinkSet(std::string_view name) {
  return FindSet(linksSet, name);
}
std::vector<int>* OvTruss::FindFaceSet(std::string_view name) {
  return FindSet(facesSet, name);
}
const std::vector<int>* OvTruss::FindNodeSet(std::string_view name) const {
  return FindSet(nodesSet, name);
}
const std::vector<int>* OvTruss::FindLinkSet(std::string_view name) const {
  return FindSet(linksSet, name);
}
const std::vector<int>* OvTruss::FindFaceSet(std::string_view name) const {
  return FindSet(facesSet, name);
}
