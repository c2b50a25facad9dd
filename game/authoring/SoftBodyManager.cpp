/*
 * Builds a sphere object for each truss node, copies positions between the two in either direction
 * and draws links and nodes as gizmos. CreateSphereColliders normally comes first: it provides the
 * container and records each body's truss object in `built_`, which FindTrussObject consults for
 * the later updates and the drawing. Within a truss object, spheres are matched to nodes by child
 * name, so building and both updates rely on NodeName giving the same text for the same index.
 * World and truss space are converted through the body's transform, not the truss object's.
 */
#include "game/authoring/SoftBodyManager.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gizmos.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/authoring/TrussToolsRunStats.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"

using Norvane::QB_SoftBody;

namespace {

constexpr const char* kContainerName = "SoftBodyColliders";
constexpr const char* kLookObjectName = "fff";  // the scene object whose mesh and materials the spheres wear
constexpr float kSphereRadius = 0.7f;
constexpr float kSphereScale = 0.05f;

// The body is tested before its truss because a listed reference may resolve to null.
bool Usable(const QB_SoftBody* body) {
  return body != nullptr && body->truss != nullptr;
}

// Accepts null because the warnings about unusable bodies also cover references that resolve to
// nothing; the name is then empty.
std::string BodyName(const QB_SoftBody* body) {
  return body ? body->gameObject().name() : std::string();
}

/// The truss object's name: the asset's, or "TrussColliders_" + the body's object name.
std::string TrussObjectName(const QB_SoftBody& body) {
  const std::string& assetName = body.truss->name();
  return assetName.empty() ? "TrussColliders_" + body.gameObject().name() : assetName;
}

std::string NodeName(int i) {
  return "Node_" + std::to_string(i);
}

float Distance(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

SoftBodyManager::SoftBodyManager() = default;
SoftBodyManager::~SoftBodyManager() = default;

engine::GameObject* SoftBodyManager::ColliderContainer() const {
  return colliderContainer.get();
}

void SoftBodyManager::Start() {
  auto& stats = engine::Runtime::Current().Module<TrussToolsRunStats>();
  for (const auto& body : softBodies) {
    if (const QB_SoftBody* b = body.get()) stats.Watch(b->truss);
  }
}

void SoftBodyManager::UpdateSoftBodyList() {
  softBodies.clear();
  for (QB_SoftBody* body : engine::FindObjectsOfType<QB_SoftBody>()) {
    if (body->isActiveAndEnabled()) softBodies.emplace_back(body);
  }
  engine::Log::Info("Collected {} QB_SoftBody components.", softBodies.size());
  // Start asks for the current runtime outright, while here the list is collected even without one
  // and only the statistics are left out.
  if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
    auto& stats = runtime->Module<TrussToolsRunStats>();
    for (const auto& body : softBodies) stats.Watch(body->truss);
  }
}

// Looks for the body's own entry in `built_` first, because a search by name would give two bodies
// with equally named trusses the same first child. The name search remains for objects under the
// container that the last build of this component did not record.
engine::GameObject* SoftBodyManager::FindTrussObject(const QB_SoftBody& body, const std::string& name) const {
  engine::GameObject* container = colliderContainer.get();
  if (!container) return nullptr;
  for (const auto& [builtBody, object] : built_) {
    engine::GameObject* o = object.get();
    // An entry counts only while its object still sits directly under the container; otherwise the
    // name search decides.
    if (builtBody.get() == &body && o && o->transform().parent() == &container->transform()) return o;
  }
  engine::Transform* child = container->transform().Find(name);
  return child ? &child->gameObject() : nullptr;
}

void SoftBodyManager::CreateSphereColliders() {
  // Prefers the container already assigned, then a scene object of the fixed name, and creates one
  // only when both are absent, so repeated builds reuse the same container.
  if (!colliderContainer) {
    engine::GameObject* found = engine::GameObject::Find(kContainerName);
    colliderContainer = found ? found : &engine::GameObject::Create(kContainerName);
  }
  engine::GameObject& container = *colliderContainer.get();
  // The loop ends because immediate destruction lowers childCount on each pass; a deferred one
  // would keep it running. Everything under the container goes, including objects that were put
  // there by other means.
  while (container.transform().childCount() > 0) {
    engine::DestroyImmediate(
        container.transform().GetChild(container.transform().childCount() - 1).gameObject());
  }
  // The entries refer to the truss objects just destroyed, so they have to go before new ones are
  // recorded.
  built_.clear();

  for (const engine::Ref<QB_SoftBody>& ref : softBodies) {
    const QB_SoftBody* body = ref.get();
    // An unusable body is skipped with a warning and gets no entry in `built_`, while the
    // remaining bodies are still built.
    if (!Usable(body)) {
      engine::Log::Warning("Truss or nodePosition is null for {}.", BodyName(body));
      continue;
    }
    const engine::Transform& bodyTransform = body->transform();
    const std::string name = TrussObjectName(*body);
    engine::GameObject& trussObject = engine::GameObject::Create(name);
    trussObject.transform().SetParent(&container.transform(), true);
    // Only the position is taken over, not the body's rotation or scale. The nodes below therefore
    // get their world positions from the body's transform instead of relying on this parent.
    trussObject.transform().SetPosition(bodyTransform.position());
    built_.emplace_back(ref, trussObject);

    const std::vector<glm::vec3>& positions = body->truss->nodePosition;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      engine::GameObject& node = engine::GameObject::Create(NodeName(static_cast<int>(i)));
      node.transform().SetParent(&trussObject.transform(), true);
      // For a body at (0, 2, 0) without rotation or scaling, the node (1, 0, 0) lands at (1, 2,
      // 0).
      node.transform().SetPosition(bodyTransform.TransformPoint(positions[i]));
      auto& sphere = node.AddComponent<engine::SphereCollider>();
      auto& renderer = node.AddComponent<engine::MeshRenderer>();
      auto& filter = node.AddComponent<engine::MeshFilter>();
      // The look object is optional, and so is each of its two components; whatever is absent
      // leaves the new renderer or filter as it was added.
      if (const engine::GameObject* look = engine::GameObject::Find(kLookObjectName)) {
        if (const auto* lookRenderer = look->GetComponent<engine::MeshRenderer>())
          renderer.SetSharedMaterials(lookRenderer->sharedMaterials());
        if (const auto* lookFilter = look->GetComponent<engine::MeshFilter>())
          filter.SetSharedMesh(lookFilter->sharedMesh());
      }
      sphere.SetRadius(kSphereRadius);
      // As a trigger the sphere does not push other bodies, yet a ray that includes triggers, such
      // as the one in ObjectDragTool, can still hit it.
      sphere.SetIsTrigger(true);
      // Scaling works about the node's own origin, so the world position set above stays the same.
      node.transform().SetLocalScale(glm::vec3(kSphereScale));
    }
    engine::Log::Info("Created {} SphereColliders for {} under {}.", positions.size(),
                      body->gameObject().name(), name);
  }
}

void SoftBodyManager::ForEachSyncedBody(
    const std::function<void(QB_SoftBody&, const engine::GameObject&)>& work) const {
  if (!colliderContainer) {
    engine::Log::Warning("Collider container not found. Create colliders first.");
    return;
  }
  for (const engine::Ref<QB_SoftBody>& ref : softBodies) {
    QB_SoftBody* body = ref.get();
    if (!Usable(body)) {
      engine::Log::Warning("Truss or nodePosition is null for {}.", BodyName(body));
      continue;
    }
    // The name is worked out afresh on each walk. If the asset was renamed after the build, the
    // entry in `built_` still leads to the object created under the old name.
    const std::string name = TrussObjectName(*body);
    const engine::GameObject* trussObject = FindTrussObject(*body, name);
    if (!trussObject) {
      engine::Log::Warning("No {} found for {}. Create colliders first.", name, body->gameObject().name());
      continue;
    }
    work(*body, *trussObject);
  }
}

void SoftBodyManager::UpdateSphereColliderPositions() {
  ForEachSyncedBody([](QB_SoftBody& body, const engine::GameObject& trussObject) {
    const engine::Transform& bodyTransform = body.transform();
    const std::vector<glm::vec3>& positions = body.truss->nodePosition;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      // No objects are created here. If a truss grew from 8 to 10 nodes since the build, Node_8
      // and Node_9 are not found and are passed over until the next build.
      if (engine::Transform* node = trussObject.transform().Find(NodeName(static_cast<int>(i))))
        node->SetPosition(bodyTransform.TransformPoint(positions[i]));
    }
    engine::Log::Info("Updated positions for {} SphereColliders in {}.", positions.size(),
                      body.gameObject().name());
  });
}

void SoftBodyManager::UpdateNodePositionsFromColliders() {
  ForEachSyncedBody([](QB_SoftBody& body, const engine::GameObject& trussObject) {
    const engine::Transform& bodyTransform = body.transform();
    OvTruss& truss = *body.truss;
    const int nodeCount = truss.nodeCount();
    for (int i = 0; i < nodeCount; ++i) {
      // A node without an object keeps its truss position. InverseTransformPoint reverses the
      // placement used when building, so the body should have the same transform as when the
      // spheres were placed; otherwise the body's own movement ends up in the node positions.
      if (const engine::Transform* node = trussObject.transform().Find(NodeName(i)))
        truss.nodePosition[static_cast<std::size_t>(i)] =
            bodyTransform.InverseTransformPoint(node->position());
    }
    // Rest lengths in truss space, where the soft body builds its links.
    const std::size_t links = std::min(static_cast<std::size_t>(truss.linkCount()), truss.linkLength.size());
    // Has to follow the loop above so that both ends of each link are already up to date. Ends at
    // (0, 0, 0) and (3, 4, 0) give 5, and a body scaled by 2 does not change that, although its
    // spheres are 10 apart in the world.
    for (std::size_t j = 0; j < links; ++j) {
      const int a = truss.linkNodes[2 * j];
      const int b = truss.linkNodes[2 * j + 1];
      // A link with an end outside the node list keeps its previous rest length.
      if (a < 0 || a >= nodeCount || b < 0 || b >= nodeCount) continue;
      truss.linkLength[j] = Distance(truss.nodePosition[static_cast<std::size_t>(a)],
                                     truss.nodePosition[static_cast<std::size_t>(b)]);
    }
    engine::Log::Info("Updated {} node positions from SphereColliders in {}.", nodeCount,
                      body.gameObject().name());
  });
}

SoftBodyManager::GizmoPicture SoftBodyManager::CollectGizmos() const {
  GizmoPicture picture;
  // Despite its name, the switch covers the node spheres too: returning here leaves both lists
  // empty.
  if (!showLinks) {
    engine::Log::Info("Links are disabled for SoftBodyManager on {}.", gameObject().name());
    return picture;
  }
  if (!colliderContainer) {
    engine::Log::Warning("ColliderContainer is null for SoftBodyManager on {}.", gameObject().name());
    return picture;
  }
  for (const engine::Ref<QB_SoftBody>& ref : softBodies) {
    const QB_SoftBody* body = ref.get();
    if (!Usable(body)) {
      engine::Log::Warning("Skipping SoftBody: {} (truss or nodePosition is null).", BodyName(body));
      continue;
    }
    const std::string name = TrussObjectName(*body);
    const engine::GameObject* trussObject = FindTrussObject(*body, name);
    if (!trussObject) {
      engine::Log::Warning("Truss parent {} not found for {}.", name, body->gameObject().name());
      continue;
    }
    // Deactivating a truss object, or one of its parents, hides the links and nodes of that body.
    if (!trussObject->activeInHierarchy()) {
      engine::Log::Info("Truss parent {} is inactive for {}. Skipping links.", name,
                        body->gameObject().name());
      continue;
    }
    const engine::Transform& t = body->transform();
    const OvTruss& truss = *body->truss;
    const int nodeCount = truss.nodeCount();
    for (int j = 0; j < truss.linkCount(); ++j) {
      const int a = truss.linkNodes[static_cast<std::size_t>(2 * j)];
      const int b = truss.linkNodes[static_cast<std::size_t>(2 * j + 1)];
      if (a < 0 || a >= nodeCount || b < 0 || b >= nodeCount) continue;
      // The ends come from the truss, not from the sphere objects, so a sphere moved by hand shows
      // up in the lines only after UpdateNodePositionsFromColliders has run.
      picture.lines.push_back({t.TransformPoint(truss.nodePosition[static_cast<std::size_t>(a)]),
                               t.TransformPoint(truss.nodePosition[static_cast<std::size_t>(b)])});
    }
    // Covers each node of the truss, including those that no link uses.
    for (const glm::vec3& p : truss.nodePosition) picture.spheres.push_back(t.TransformPoint(p));
  }
  return picture;
}

// Collecting comes first, so its log messages appear on each gizmo pass. The colour is a current
// setting that applies to what is drawn next, which is why lines and spheres are drawn as two
// batches, each after its own SetColor.
void SoftBodyManager::OnDrawGizmos() {
  const GizmoPicture picture = CollectGizmos();
  engine::Gizmos::SetColor(picture.linkColor);
  for (const GizmoPicture::Line& line : picture.lines) engine::Gizmos::DrawLine(line.from, line.to);
  engine::Gizmos::SetColor(picture.nodeColor);
  for (const glm::vec3& p : picture.spheres) engine::Gizmos::DrawSphere(p, picture.nodeRadius);
}
