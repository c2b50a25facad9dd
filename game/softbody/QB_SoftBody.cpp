/*
 * Builds a deformable body out of its truss and afterwards keeps its scene transforms in step with
 * the simulated nodes. Awake checks the truss, creates the node transforms at the origin, orients
 * them, binds the meshes there, and only then moves everything to the spawn position and fills the
 * lists that the manager copies on registration. From then on the moving positions live in the
 * manager's global array, in the block that begins at startNodeIndex. UpdateTransforms brings them
 * back in two halves, first the node transforms and then the body, and falls back to slower world
 * setters when a node transform has another parent.
 */
#include "game/softbody/QB_SoftBody.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/SphereCollider.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/QB_SoftBodySkinning.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"
#include "game/softbody/SoftBodyBuildHook.h"

namespace Norvane {

namespace {

constexpr float kNodeColliderRadius = 0.1f;

bool InRange(int index, int count) {
  return index >= 0 && index < count;
}

}  // namespace

QB_SoftBody::QB_SoftBody() = default;
QB_SoftBody::~QB_SoftBody() = default;

// ---- build -----------------------------------------------------------------------------------

std::string QB_SoftBody::CheckTruss() const {
  if (!truss) return "no truss asset";
  const int nodeCount = truss->nodeCount();
  // The global frame is built from nodes 0 and 2, so a truss with fewer than three nodes has no
  // orientation.
  if (nodeCount < 3)
    return fmt::format("truss \"{}\" has {} nodes, at least 3 are needed", truss->name(), nodeCount);
  // Awake reads one mass per node index, so the two counts must be equal.
  if (truss->nodeMass.size() != truss->nodePosition.size()) {
    return fmt::format("truss \"{}\" has {} node masses for {} nodes", truss->name(), truss->nodeMass.size(),
                       nodeCount);
  }
  const auto linkCount = static_cast<std::size_t>(truss->linkCount());
  // Longer arrays are accepted, because the build reads only the first linkCount entries; shorter
  // ones would be read past their end.
  if (truss->linkLength.size() < linkCount || truss->linkStiffness.size() < linkCount ||
      truss->linkDamping.size() < linkCount || truss->linkElastic.size() < linkCount) {
    return fmt::format("truss \"{}\" has per-link arrays shorter than its {} links", truss->name(),
                       linkCount);
  }
  // linkNodes stores two node indices per link, so entry 7 is the second end of link 3 (7 / 2 =
  // 3). An index beyond this body's nodes has to be caught here, since the manager later adds the
  // block offset and it could then point into another body's nodes.
  for (std::size_t i = 0; i < 2 * linkCount; ++i) {
    if (!InRange(truss->linkNodes[i], nodeCount)) {
      return fmt::format("truss \"{}\": link {} refers to node {} of {}", truss->name(), i / 2,
                         truss->linkNodes[i], nodeCount);
    }
  }
  // Three indices per face: entry 7 is the second corner of face 2 (7 / 3 = 2, remainder 1).
  const auto faceCount = static_cast<std::size_t>(truss->faceCount());
  for (std::size_t i = 0; i < 3 * faceCount; ++i) {
    if (!InRange(truss->faceNodes[i], nodeCount)) {
      return fmt::format("truss \"{}\": face {} refers to node {} of {}", truss->name(), i / 3,
                         truss->faceNodes[i], nodeCount);
    }
  }
  return {};
}

void QB_SoftBody::Awake() {
  // After a failed check the body never registers, so manager_ stays null and both
  // UpdateTransforms and OnDestroy do nothing.
  if (const std::string problem = CheckTruss(); !problem.empty()) {
    engine::Log::Error("Soft body \"{}\": {}; the body is not built", gameObject().name(), problem);
    return;
  }
  engine::GameObject& object = gameObject();
  engine::Transform& body = transform();

  // The object stays inactive while its children and lists are incomplete, and is switched on
  // again just before the registration.
  object.SetActive(false);
  const glm::vec3 spawnPosition = body.position();
  // With the body at the origin and unrotated, local and world coordinates coincide, so truss
  // positions can be assigned as world positions and the meshes are bound in truss space.
  body.SetPositionAndRotation(glm::vec3(0.0f), engine::Quat::identity);

  nodeBinds.clear();
  Nodes.clear();
  Links.clear();
  Triangles.clear();

  // The order matters: this call fills Nodes and nodeBinds, the node sets measure distances
  // between Nodes, and UpdateBinds needs the partners they choose.
  CreateNodeTransforms();
  if (useNodeSets) InitializeNodeSets();
  UpdateBinds(CalculateCentroid());

  // The world rotations are saved before the meshes are bound and written back once the nodes
  // stand at the spawn position.
  std::vector<glm::quat> bindRotations;
  bindRotations.reserve(nodeBinds.size());
  for (const auto& bind : nodeBinds) bindRotations.push_back(bind->rotation());

  BindSkinnedMeshes();

  // Back to the spawn position; the spawn rotation is not restored, so the truss stands
  // axis-aligned until the first UpdateTransforms.
  body.SetPosition(spawnPosition);
  // The first list held truss coordinates and served only the node sets and binds. It is refilled
  // from the moved transforms, so a truss position of (1, 0, 0) with a spawn position of (10, 0,
  // 5) starts the simulation at (11, 0, 5).
  Nodes.clear();
  const int nodeCount = truss->nodeCount();
  for (int i = 0; i < nodeCount; ++i) {
    nodeBinds[i]->SetPositionAndRotation(truss->nodePosition[i] + spawnPosition, bindRotations[i]);
  }
  for (int i = 0; i < nodeCount; ++i) Nodes.emplace_back(nodeBinds[i]->position(), truss->nodeMass[i]);

  const int linkCount = truss->linkCount();
  Links.reserve(static_cast<std::size_t>(linkCount));
  for (int i = 0; i < linkCount; ++i) {
    // Link i takes entries 2i and 2i + 1, so link 3 joins the nodes in entries 6 and 7. The
    // stiffness modifier is multiplied in here, once: with the default 2, a truss stiffness of 500
    // becomes 1000, and changing the modifier later leaves these links as they are.
    Links.emplace_back(truss->linkNodes[2 * i], truss->linkNodes[2 * i + 1], truss->linkLength[i], i,
                       truss->linkElastic[i], truss->linkStiffness[i] * stiffnessModifier,
                       truss->linkDamping[i]);
  }
  const int faceCount = truss->faceCount();
  Triangles.reserve(static_cast<std::size_t>(faceCount));
  for (int j = 0; j < faceCount; ++j) {
    Triangles.emplace_back(truss->faceNodes[3 * j], truss->faceNodes[3 * j + 1], truss->faceNodes[3 * j + 2]);
  }

  object.SetActive(true);

  // Registration has to follow the filling of Nodes, Links and Triangles, because the manager
  // copies them into its global arrays. Without a manager the hook and the colliders are still set
  // up.
  manager_ = QB_SoftBodyManager::Instance();
  if (manager_) {
    manager_->RegisterSoftBody(*this);
  } else {
    engine::Log::Warning("Soft body \"{}\": no soft-body manager in the scene; it is not simulated",
                         object.name());
  }

  // A controller riding on this body (the soft-body-native car's) sets itself up on the built body.
  if (SoftBodyBuildHook* hook = object.GetComponent<SoftBodyBuildHook>()) hook->Init();

  AddNodeColliders();
}

// Appends to nodeBinds and Nodes in the same pass, so that one index means the same node in both,
// in the truss and in the object's name. Relies on the caller having cleared both lists and put
// the body at the origin.
void QB_SoftBody::CreateNodeTransforms() {
  const int nodeCount = truss->nodeCount();
  nodeBinds.reserve(static_cast<std::size_t>(nodeCount));
  Nodes.reserve(static_cast<std::size_t>(nodeCount));
  for (int i = 0; i < nodeCount; ++i) {
    engine::GameObject& node = engine::GameObject::Create(std::to_string(i));
    engine::Transform& bind = node.transform();
    bind.SetParent(&transform());
    bind.SetPosition(truss->nodePosition[i]);
    nodeBinds.emplace_back(bind);
    Nodes.emplace_back(bind.position(), truss->nodeMass[i]);
  }
}

// Gives each node of the selected sets a partner, the node farthest from it, which serves as the
// base of its own frame. With nodes at x = 0, 1 and 4, node 1 sees distances 1 and 3 and gets node
// 2. A far partner keeps the frame's direction steadier when nodes shift a little.
void QB_SoftBody::InitializeNodeSets() {
  nodeSetsLookup_.emplace();
  nodeSetToSecondNode_.emplace();
  const int nodeCount = static_cast<int>(Nodes.size());
  for (const std::string& name : selectedNodeSets) {
    const std::vector<int>* set = truss->FindNodeSet(name);
    // A name the truss does not know is passed over without a message.
    if (!set) continue;
    for (const int k : *set) {
      if (!InRange(k, nodeCount)) {
        engine::Log::Warning("Soft body \"{}\": node set \"{}\" holds node {} of {}; skipped",
                             gameObject().name(), name, k, nodeCount);
        continue;
      }
      float best = 0.0f;
      int partner = 0;
      for (int j = 0; j < nodeCount; ++j) {
        if (j == k) continue;
        const float distance = glm::distance(Nodes[j].position, Nodes[k].position);
        // The strict comparison keeps the lowest index among equally distant nodes.
        if (distance > best) {
          best = distance;
          partner = j;
        }
      }
      // A node listed in several sets is handled again with the same result, since the positions
      // do not change in between.
      nodeSetsLookup_->insert(k);
      (*nodeSetToSecondNode_)[k] = partner;
    }
  }
  // A flat copy of the map, with -1 for nodes that use the global frame, spares PoseNodeTransforms
  // a tree lookup per node and step.
  framePartner_.assign(static_cast<std::size_t>(nodeCount), -1);
  for (const auto& [node, partner] : *nodeSetToSecondNode_)
    framePartner_[static_cast<std::size_t>(node)] = partner;
}

// Hands each mesh the transforms that drive it: all node transforms when it names no link sets,
// otherwise both ends of every link in the named sets. A node shared by two such links appears
// twice in that list. Must run while the body still stands at the origin.
void QB_SoftBody::BindSkinnedMeshes() {
  const int linkCount = truss->linkCount();
  for (const auto& mesh : meshes) {
    if (!mesh) continue;
    std::vector<engine::Transform*> driving;
    if (mesh->skinningLinks.empty()) {
      driving.reserve(nodeBinds.size());
      for (const auto& bind : nodeBinds) driving.push_back(bind.get());
    } else {
      for (const std::string& name : mesh->skinningLinks) {
        const std::vector<int>* set = truss->FindLinkSet(name);
        if (!set) {
          engine::Log::Warning("Soft body \"{}\": truss has no link set \"{}\" for skinning; skipped",
                               gameObject().name(), name);
          continue;
        }
        for (const int link : *set) {
          // CheckTruss does not look into the link sets, so their indices are checked here before
          // they are used to read linkNodes.
          if (!InRange(link, linkCount)) continue;
          driving.push_back(nodeBinds[truss->linkNodes[2 * link]].get());
          driving.push_back(nodeBinds[truss->linkNodes[2 * link + 1]].get());
        }
      }
    }
    mesh->Init(std::move(driving));
  }
  // One skinning update runs at once, before Awake moves the body to its spawn position.
  if (QB_SoftBodySkinningManager* skinning = QB_SoftBodySkinningManager::Instance()) skinning->UpdateStep();
}

void QB_SoftBody::AddNodeColliders() {
  for (const auto& bind : nodeBinds) {
    if (!bind) continue;
    engine::GameObject& node = bind->gameObject();
    node.SetLayer(nodeBindsLayer);
    auto& collider = node.AddComponent<engine::SphereCollider>();
    collider.SetIsTrigger(true);
    collider.SetRadius(kNodeColliderRadius);
  }
}

void QB_SoftBody::OnDestroy() {
  // If a step is running, the manager queues the removal and carries it out after the step.
  if (manager_) manager_->UnregisterSoftBody(*this);
}

// ---- frames ----------------------------------------------------------------------------------

glm::quat QB_SoftBody::BuildFrame(const glm::vec3& centroid, const glm::vec3& node, const glm::vec3& base) {
  // With centroid (0, 0, 1), node (0, 1, 0) and base at the origin, forward is (0, 0, 1), right is
  // (-1, 0, 0) and up is (0, 1, 0). The second cross product leaves the part of v perpendicular to
  // forward, so up points to the node's side. The points must not lie on one line, because the
  // first cross product is then zero and defines no up direction.
  const glm::vec3 forward = engine::Vec3::Normalize(centroid - base);
  const glm::vec3 v = engine::Vec3::Normalize(node - base);
  const glm::vec3 right = engine::Vec3::Normalize(glm::cross(forward, v));
  const glm::vec3 up = engine::Vec3::Normalize(glm::cross(right, forward));
  return engine::Quat::LookRotation(forward, up);
}

glm::vec3 QB_SoftBody::NodeBindPosition(int index) const {
  // A missing node counts as the world origin; the bindPosition lambda in PoseNodeTransforms does
  // the same, so both paths build equal frames.
  if (!InRange(index, static_cast<int>(nodeBinds.size())) || !nodeBinds[index]) return glm::vec3(0.0f);
  return nodeBinds[index]->position();
}

// Plain average of the live node transforms, not weighted by mass. Destroyed ones count neither in
// the sum nor in the divisor, and with none left the zero sum is returned undivided.
glm::vec3 QB_SoftBody::CalculateCentroid() const {
  glm::vec3 sum(0.0f);
  int count = 0;
  for (const auto& bind : nodeBinds) {
    if (!bind) continue;
    sum += bind->position();
    ++count;
  }
  return count > 0 ? sum / static_cast<float>(count) : sum;
}

glm::quat QB_SoftBody::CalculateGlobalRotation(const glm::vec3& centroid) const {
  // Node 2 is the base and node 0 decides the up side; PoseNodeTransforms must use the same pair.
  return BuildFrame(centroid, NodeBindPosition(0), NodeBindPosition(2));
}

glm::quat QB_SoftBody::CalculateNodeSetRotation(int index1, int index2, const glm::vec3& centroid) const {
  return BuildFrame(centroid, NodeBindPosition(index1), NodeBindPosition(index2));
}

// Writes rotations only, while the frames are computed from positions, so the order of the loop
// has no effect as long as no node transform is the child of another.
void QB_SoftBody::UpdateBinds(const glm::vec3& centroid) {
  const int count = static_cast<int>(std::min(Nodes.size(), nodeBinds.size()));
  if (!useNodeSets) {
    const glm::quat global = CalculateGlobalRotation(centroid);
    for (int i = 0; i < count; ++i) {
      if (nodeBinds[i]) nodeBinds[i]->SetRotation(global);
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    if (!nodeBinds[i]) continue;
    if (nodeSetsLookup_ && nodeSetsLookup_->contains(i)) {
      nodeBinds[i]->SetRotation(CalculateNodeSetRotation(i, nodeSetToSecondNode_->at(i), centroid));
    } else {
      // Nodes outside the selected sets share the frame of the whole body.
      nodeBinds[i]->SetRotation(CalculateGlobalRotation(centroid));
    }
  }
}

// ---- per step --------------------------------------------------------------------------------

void QB_SoftBody::UpdateTransforms() {
  if (!manager_.get()) return;
  if (PoseNodeTransforms()) {
    PlaceBody();
  } else {
    UpdateTransformsOneByOne();
  }
}

void QB_SoftBody::PlaceBody() {
  // Valid only after PoseNodeTransforms has returned true, since a false return leaves the pose of
  // an earlier step in these members.
  transform().SetPositionAndRotation(posedCentroid_, posedRotation_);
}

void QB_SoftBody::PlaceBody(std::uint64_t stamp) {
  transform().SetPositionAndRotationStamped(posedCentroid_, posedRotation_, stamp);
}

bool QB_SoftBody::PoseNodeTransforms() {
  const QB_SoftBodyManager* owner = manager_.get();
  if (!owner) return false;
  const engine::Transform& body = transform();
  const std::size_t bindCount = nodeBinds.size();
  bindScratch_.resize(bindCount);
  for (std::size_t i = 0; i < bindCount; ++i) {
    engine::Transform* bind = nodeBinds[i].get();
    // This loop writes nothing but scratch, so returning false leaves every transform untouched
    // and the caller can start over one by one. A destroyed node transform is no reason to give
    // up; it is kept as null and skipped below.
    if (bind && bind->parent() != &body) return false;
    bindScratch_[i] = bind;
  }

  // Every node transform is a child of this one: their local poses come from this transform's
  // pose looked up once, with the same arithmetic as the world setters, so the results are the
  // same as setting each node's world position and then its world rotation.
  const std::vector<SoftBodyNode>& nodes = owner->nodes;
  const std::size_t count = std::min(Nodes.size(), bindCount);
  const auto start = static_cast<std::size_t>(startNodeIndex);
  // Number of nodes that have a simulated position. With 50 local nodes, start 120 and 160 global
  // nodes it is 40, and the last 10 keep their local position. Testing start first keeps the
  // unsigned subtraction from wrapping.
  const std::size_t moved = start < nodes.size() ? std::min(count, nodes.size() - start) : 0;
  localScratch_.resize(bindCount);
  worldScratch_.resize(bindCount);
  for (std::size_t i = 0; i < moved; ++i) localScratch_[i] = nodes[start + i].position;
  // Converts in place: the same scratch range holds the world positions going in and the local
  // ones coming out.
  body.InverseTransformPoints(std::span(localScratch_).first(moved), std::span(localScratch_).first(moved));
  for (std::size_t i = moved; i < bindCount; ++i)
    localScratch_[i] = bindScratch_[i] ? bindScratch_[i]->localPosition() : glm::vec3(0.0f);
  // Going back to world space gives the positions the transforms would report, including those of
  // nodes that were not moved, for the centroid and the frames.
  body.TransformPoints(localScratch_, worldScratch_);

  glm::vec3 sum(0.0f);
  int live = 0;
  for (std::size_t i = 0; i < bindCount; ++i) {
    if (!bindScratch_[i]) continue;
    sum += worldScratch_[i];
    ++live;
  }
  const glm::vec3 centroid = live > 0 ? sum / static_cast<float>(live) : sum;
  auto bindPosition = [&](int index) {
    return InRange(index, static_cast<int>(bindCount)) && bindScratch_[static_cast<std::size_t>(index)]
               ? worldScratch_[static_cast<std::size_t>(index)]
               : glm::vec3(0.0f);
  };
  const glm::quat global = BuildFrame(centroid, bindPosition(0), bindPosition(2));
  // A child's world rotation is the parent's times its local one, so the inverse of the body's
  // rotation in front of a world frame gives the local rotation.
  const glm::quat toLocal = glm::inverse(body.rotation());
  const glm::quat globalLocal = toLocal * global;
  // The flat table is used only if it has one entry per node; otherwise the set and the map are
  // asked.
  const bool partners = useNodeSets && nodeSetsLookup_ && framePartner_.size() == Nodes.size();
  for (std::size_t i = 0; i < count; ++i) {
    engine::Transform* bind = bindScratch_[i];
    if (!bind) continue;
    glm::quat local = globalLocal;
    if (useNodeSets) {
      int partner = -1;
      if (partners) {
        partner = framePartner_[i];
      } else if (nodeSetsLookup_ && nodeSetsLookup_->contains(static_cast<int>(i))) {
        partner = nodeSetToSecondNode_->at(static_cast<int>(i));
      }
      if (partner >= 0)
        local = toLocal * BuildFrame(centroid, bindPosition(static_cast<int>(i)), bindPosition(partner));
    }
    // Unstamped: placing the body afterwards stamps every node transform with it.
    bind->SetLocalPositionAndRotationUnstamped(i < moved ? localScratch_[i] : bind->localPosition(), local);
  }
  // Only stored here; PlaceBody applies them, on this thread or later on another.
  posedCentroid_ = centroid;
  posedRotation_ = global;
  return true;
}

// Handles node transforms with other parents by going through world positions. The centroid is
// read back from the transforms, so it has to come after the position loop, and the body is placed
// last.
void QB_SoftBody::UpdateTransformsOneByOne() {
  const QB_SoftBodyManager* owner = manager_.get();
  if (!owner) return;
  const std::vector<SoftBodyNode>& nodes = owner->nodes;
  const std::size_t count = std::min(Nodes.size(), nodeBinds.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t global = static_cast<std::size_t>(startNodeIndex) + i;
    // Later nodes have higher global indices, so none of them would be in range either.
    if (global >= nodes.size()) break;
    if (nodeBinds[i]) nodeBinds[i]->SetPosition(nodes[global].position);
  }
  const glm::vec3 centroid = CalculateCentroid();
  UpdateBinds(centroid);
  transform().SetPositionAndRotation(centroid, CalculateGlobalRotation(centroid));
}

const std::vector<int>* QB_SoftBody::GetNodeSet(std::string_view nodeName) const {
  // A missing truss and an unknown name both give null, so callers need a single check.
  return truss ? std::as_const(*truss).FindNodeSet(nodeName) : nullptr;
}

// ---- events ----------------------------------------------------------------------------------

void QB_SoftBody::ResetDeformationTracking() {
  totalDeformation_ = 0.0f;
  deformedLinksCount_ = 0;
}

void QB_SoftBody::AccumulateDeformation(float magnitudeSum, int links) {
  totalDeformation_ += magnitudeSum;
  deformedLinksCount_ += links;
}

void QB_SoftBody::FinalizeDeformation() {
  // The count test also guards the division: deviations totalling 0.6 over 3 links raise the event
  // with 0.2. The totals remain readable until the manager resets them in the next step.
  if (deformedLinksCount_ > 0 && OnDeformation.HasSubscribers()) {
    OnDeformation.Invoke(totalDeformation_ / static_cast<float>(deformedLinksCount_));
  }
}

void QB_SoftBody::HandleCollision(float impactForce, const glm::vec3& contactPoint) {
  if (OnCollision.HasSubscribers()) OnCollision.Invoke(impactForce, contactPoint);
}

}  // namespace Norvane
