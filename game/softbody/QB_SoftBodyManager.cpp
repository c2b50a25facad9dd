#include "game/softbody/QB_SoftBodyManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsQueryContext.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/SoftBodyRunStats.h"

namespace Norvane {

namespace {
constexpr float kProbeRadius = 0.15f;
}  // namespace

engine::Ref<QB_SoftBodyManager> QB_SoftBodyManager::_instance;

QB_SoftBodyManager::QB_SoftBodyManager() = default;
QB_SoftBodyManager::~QB_SoftBodyManager() = default;

QB_SoftBodyManager* QB_SoftBodyManager::Instance() {
  if (_instance) return _instance.get();
  if (!engine::Runtime::TryCurrent()) return nullptr;
  QB_SoftBodyManager* found = engine::FindObjectOfType<QB_SoftBodyManager>();
  _instance = found;
  return found;
}

// ---- lifecycle -------------------------------------------------------------------------------

void QB_SoftBodyManager::ClampIterations() {
  const auto clamp = [this](int& value, int max, const char* field) {
    const int clamped = std::clamp(value, 0, max);
    if (clamped == value) return;
    engine::Log::Warning("{} \"{}\": {} {} is outside 0..{}; {} is used", TypeName(), gameObject().name(), field,
                         value, max, clamped);
    value = clamped;
  };
  clamp(solverIterations, kMaxSolverIterations, "solverIterations");
  clamp(collisionIterations, kMaxCollisionIterations, "collisionIterations");
}

void QB_SoftBodyManager::Awake() {
  if (_instance && _instance.get() != this) {
    engine::Destroy(*this);
    return;
  }
  _instance = this;
  stats_ = &engine::Runtime::Current().Module<SoftBodyRunStats>();
  ClampIterations();
  engine::GameObject& probe = engine::GameObject::Create("VertexCollisionTester");
  probe.SetHideFlags(engine::HideFlags::HideAndDontSave);
  engine::DontDestroyOnLoad(probe);
  auto& collider = probe.AddComponent<engine::SphereCollider>();
  collider.SetIsTrigger(true);
  collider.SetRadius(kProbeRadius);
  collider.SetQueryable(false);
  _vertexCollider = collider;
  _probeObject = probe;
}

void QB_SoftBodyManager::OnDestroy() {
  Dispose();
}

void QB_SoftBodyManager::Dispose() {
  if (_instance.raw() == this) _instance.reset();
  ReleaseNativeArrays();
  if (engine::GameObject* probe = _probeObject.get()) engine::DestroyImmediate(*probe);
  _probeObject.reset();
  _vertexCollider.reset();
  skeleton_.Release();
  _softBodies.clear();
}

// ---- registration and the global arrays ------------------------------------------------------

void QB_SoftBodyManager::PruneDestroyedBodies() {
  std::erase_if(_softBodies, [](const engine::Ref<QB_SoftBody>& body) { return !body; });
}

void QB_SoftBodyManager::RegisterSoftBody(QB_SoftBody& softBody) {
  const bool registered =
      std::any_of(_softBodies.begin(), _softBodies.end(),
                  [&](const engine::Ref<QB_SoftBody>& body) { return body.get() == &softBody; });
  if (registered) return;
  PruneDestroyedBodies();
  _softBodies.emplace_back(softBody);
  RebuildNativeArrays();
}

void QB_SoftBodyManager::UnregisterSoftBody(QB_SoftBody& softBody) {
  const auto it = std::find_if(_softBodies.begin(), _softBodies.end(),
                               [&](const engine::Ref<QB_SoftBody>& body) { return body.raw() == &softBody; });
  if (it == _softBodies.end()) return;
  _softBodies.erase(it);
  PruneDestroyedBodies();
  RebuildNativeArrays();
}

void QB_SoftBodyManager::ReleaseNativeArrays() {
  nodes.clear();
  _links.clear();
  _triangles.clear();
  _collisionDisplacements.clear();
  _collisionFrictionImpulses.clear();
  _linkToBodyMap.clear();
  linkDeviations_.clear();
}

void QB_SoftBodyManager::RebuildNativeArrays() {
  ReleaseNativeArrays();
  ++rebuildCount_;
  std::size_t nodeTotal = 0;
  std::size_t linkTotal = 0;
  std::size_t triangleTotal = 0;
  for (const auto& ref : _softBodies) {
    const QB_SoftBody* body = ref.get();
    if (!body) continue;
    nodeTotal += body->Nodes.size();
    linkTotal += body->Links.size();
    triangleTotal += body->Triangles.size();
  }
  if (nodeTotal == 0) return;

  nodes.resize(nodeTotal);
  _links.resize(linkTotal);
  _triangles.resize(triangleTotal);
  _collisionDisplacements.assign(nodeTotal, glm::vec3(0.0f));
  _collisionFrictionImpulses.assign(nodeTotal, glm::vec3(0.0f));
  _linkToBodyMap.assign(linkTotal, -1);
  linkDeviations_.assign(linkTotal, 0.0f);
  if (linkSchedules_.size() < _softBodies.size()) linkSchedules_.resize(_softBodies.size());
  _deformationEvents.reserve(linkTotal);

  int nodeOffset = 0;
  int linkOffset = 0;
  int triangleOffset = 0;
  for (std::size_t b = 0; b < _softBodies.size(); ++b) {
    QB_SoftBody* body = _softBodies[b].get();
    if (!body) continue;
    body->startNodeIndex = nodeOffset;
    body->startLinkIndex = linkOffset;
    body->startTriangleIndex = triangleOffset;
    std::copy(body->Nodes.begin(), body->Nodes.end(), nodes.begin() + nodeOffset);
    for (std::size_t i = 0; i < body->Links.size(); ++i) {
      SoftBodyLink link = body->Links[i];
      link.nodeA += nodeOffset;
      link.nodeB += nodeOffset;
      const std::size_t global = static_cast<std::size_t>(linkOffset) + i;
      _links[global] = link;
      _linkToBodyMap[global] = static_cast<int>(b);
    }
    for (std::size_t i = 0; i < body->Triangles.size(); ++i) {
      const SoftBodyTriangle& local = body->Triangles[i];
      _triangles[static_cast<std::size_t>(triangleOffset) + i] =
          SoftBodyTriangle(local.nodeA + nodeOffset, local.nodeB + nodeOffset, local.nodeC + nodeOffset);
    }
    linkSchedules_[b].Build(std::span<const SoftBodyLink>(_links).subspan(static_cast<std::size_t>(linkOffset),
                                                                          body->Links.size()),
                            nodeOffset, static_cast<int>(body->Nodes.size()));
    nodeOffset += static_cast<int>(body->Nodes.size());
    linkOffset += static_cast<int>(body->Links.size());
    triangleOffset += static_cast<int>(body->Triangles.size());
  }
}

// ---- the step --------------------------------------------------------------------------------

void QB_SoftBodyManager::UpdateStep() {
  if (nodes.empty()) return;
  // When the bodies run as jobs, as many of the team's threads as there are bodies besides the
  // one this thread takes wake now and stay awake until the step's end.
  const engine::jobs::WorkerTeam::Section section(team_, static_cast<int>(_softBodies.size()) - 1, UseBodyJobs());

  for (int pass = 0; pass < collisionIterations; ++pass) ResolveCollisions();

  _deformationEvents.clear();
  const float deltaTime = engine::Time::FixedDeltaTime();
  if (UseBodyJobs()) {
    SolveLinksPerBody(deltaTime);
  } else {
    // Bodies share no nodes, so all passes of one body, then the next, is the list order; only
    // the last pass's records are kept (body after body: global link order).
    for (std::size_t b = 0; b < _softBodies.size(); ++b) SolveBodyLinks(b, deltaTime, _deformationEvents);
  }

  if (UseBodyJobs()) {
    RaiseDeformationEvents();  // each body's job has summed its own records
  } else {
    ProcessDeformationEvents(_deformationEvents);
  }
  _deformationEvents.clear();

  UpdateBodyTransforms();

  if (skeleton_.IsShown()) UpdateMesh();
}

QB_SoftBodyManager::LinksJob QB_SoftBodyManager::BodyLinksJob(std::size_t b, float deltaTime,
                                                              std::vector<DeformationEvent>* events) {
  const QB_SoftBody* body = BodyAt(b);
  if (!body || body->Links.empty()) return LinksJob{};
  const auto start = static_cast<std::size_t>(body->startLinkIndex);
  const std::size_t count = body->Links.size();
  if (start + count > _links.size()) return LinksJob{};
  LinksJob job{nodes, std::span<SoftBodyLink>(_links).subspan(start, count), deltaTime, events, body->startLinkIndex};
  if (b < linkSchedules_.size() && linkSchedules_[b].order().size() == count) {
    job.schedule = &linkSchedules_[b];
    job.deviations = std::span<float>(linkDeviations_).subspan(start, count);
  }
  return job;
}

void QB_SoftBodyManager::SolveBodyLinks(std::size_t b, float deltaTime, std::vector<DeformationEvent>& events) {
  const LinksJob quiet = BodyLinksJob(b, deltaTime, nullptr);
  const LinksJob recording = BodyLinksJob(b, deltaTime, &events);
  for (int pass = 0; pass < solverIterations; ++pass) (pass + 1 == solverIterations ? recording : quiet).Execute();
}

void QB_SoftBodyManager::UpdateBodyTransforms() {
  if (!UseBodyJobs()) {
    // Index loop: a subscriber of the deformation events may have changed the list.
    for (std::size_t b = 0; b < _softBodies.size(); ++b) {
      if (QB_SoftBody* body = _softBodies[b].get()) body->UpdateTransforms();
    }
    return;
  }
  // Each body on the team poses its node transforms and places itself (a body touches only its
  // own transforms) with a change stamp taken here in list order, as the plain loop stamps them.
  // A body whose node transforms are not all its children goes one by one here afterwards.
  const std::size_t count = _softBodies.size();
  bodyPosed_.assign(count, 0);
  bodyStamps_.resize(count);
  engine::World& world = engine::Runtime::Current().world();
  for (std::size_t b = 0; b < count; ++b) bodyStamps_[b] = world.NextChangeStamp();
  team_.ParallelForEach(static_cast<int>(count), [this](int b, int) {
    const auto index = static_cast<std::size_t>(b);
    QB_SoftBody* body = _softBodies[index].get();
    if (!body || !body->PoseNodeTransforms()) return;
    body->PlaceBody(bodyStamps_[index]);
    bodyPosed_[index] = 1;
  });
  for (std::size_t b = 0; b < count && b < _softBodies.size(); ++b) {
    QB_SoftBody* body = _softBodies[b].get();
    if (body && bodyPosed_[b] == 0) body->UpdateTransforms();
  }
}

std::shared_ptr<engine::Mesh> QB_SoftBodyManager::CreateMesh(engine::MeshRenderer& renderer) {
  return skeleton_.Create(renderer);
}

void QB_SoftBodyManager::UpdateMesh() {
  skeleton_.Update(nodes, _triangles);
}

void QB_SoftBodyManager::ProcessDeformationEvents(std::span<const DeformationEvent> events) {
  for (const auto& ref : _softBodies) {
    if (QB_SoftBody* body = ref.get()) body->ResetDeformationTracking();
  }
  for (const DeformationEvent& event : events) {
    if (event.linkIndex < 0 || static_cast<std::size_t>(event.linkIndex) >= _linkToBodyMap.size()) continue;
    const int owner = _linkToBodyMap[static_cast<std::size_t>(event.linkIndex)];
    if (owner < 0) continue;
    if (QB_SoftBody* body = _softBodies[static_cast<std::size_t>(owner)].get()) {
      body->AccumulateDeformation(event.deformation);
    }
  }
  RaiseDeformationEvents();
}

void QB_SoftBodyManager::RaiseDeformationEvents() {
  for (std::size_t b = 0; b < _softBodies.size(); ++b) {
    QB_SoftBody* body = _softBodies[b].get();
    if (!body) continue;
    if (stats_ && body->deformedLinksCount() > 0) {
      stats_->CountDeformation(body->totalDeformation() / static_cast<float>(body->deformedLinksCount()));
    }
    body->FinalizeDeformation();
  }
}

bool QB_SoftBodyManager::OffsetNodePosition(int index, const glm::vec3& offset) {
  if (index < 0 || static_cast<std::size_t>(index) >= nodes.size()) return false;
  nodes[static_cast<std::size_t>(index)].position += offset;
  return true;
}

void QB_SoftBodyManager::ApplyMapOriginOffset(const glm::vec3& offset) {
  for (SoftBodyNode& node : nodes) {
    node.position -= offset;
    node.prevPosition -= offset;
  }
}

float QB_SoftBodyManager::CalculateImpactForce(int idxA, int idxB, int idxC) const {
  const SoftBodyNode& a = nodes[static_cast<std::size_t>(idxA)];
  const SoftBodyNode& b = nodes[static_cast<std::size_t>(idxB)];
  const SoftBodyNode& c = nodes[static_cast<std::size_t>(idxC)];
  const glm::vec3 meanDisplacement =
      ((a.position - a.prevPosition) + (b.position - b.prevPosition) + (c.position - c.prevPosition)) / 3.0f;
  return (a.mass + b.mass + c.mass) * glm::length(meanDisplacement);
}

}  // namespace Norvane
