/*
 * Keeps the nodes, links and triangles of the registered bodies in shared arrays, one contiguous
 * block per body, and advances them together. Adding or removing a body rebuilds the arrays, or
 * waits in a queue while a step is running. A step runs the collision passes, solves each body's
 * links, raises deformation events, poses the transforms, refreshes the debug mesh if it is shown,
 * and finally applies the queue. The same index b addresses a body in _softBodies, blocks_,
 * linkSchedules_ and scratch_, which is what lets the blocks run as parallel jobs.
 */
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
  // The reference tests false once the manager is gone, so the scene is searched again. A failed
  // search leaves it empty, and the next call repeats the search.
  if (_instance) return _instance.get();
  if (!engine::Runtime::TryCurrent()) return nullptr;
  QB_SoftBodyManager* found = engine::FindObjectOfType<QB_SoftBodyManager>();
  _instance = found;
  return found;
}

// ---- lifecycle -------------------------------------------------------------------------------

void QB_SoftBodyManager::ClampIterations() {
  const auto clamp = [this](int& value, int max, const char* field) {
    // The bounded value is written back to the field, so the step loops can use it directly: -3
    // becomes 0, which simply skips that stage.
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
  // A second manager gives way before it creates a probe or takes over _instance.
  if (_instance && _instance.get() != this) {
    engine::Destroy(*this);
    return;
  }
  _instance = this;
  stats_ = &engine::Runtime::Current().Module<SoftBodyRunStats>();
  ClampIterations();
  engine::GameObject& probe = engine::GameObject::Create("VertexCollisionTester");
  probe.SetHideFlags(engine::HideFlags::HideAndDontSave);
  // The probe outlives scene changes, so Dispose has to destroy it explicitly.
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
  // Compares the bare address, because this also runs while the manager is being destroyed. A
  // surplus manager is not the instance and leaves the reference alone.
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
  // Running jobs hold spans into the global arrays, and a rebuild would resize them underneath, so
  // the change waits until the step is over.
  if (stepping_) {
    pending_.push_back({engine::Ref<QB_SoftBody>(softBody), true});
    return;
  }
  AddSoftBody(softBody);
}

void QB_SoftBodyManager::UnregisterSoftBody(QB_SoftBody& softBody) {
  if (stepping_) {
    pending_.push_back({engine::Ref<QB_SoftBody>(softBody), false});
    return;
  }
  RemoveSoftBody(softBody);
}

void QB_SoftBodyManager::AddSoftBody(QB_SoftBody& softBody) {
  const bool registered =
      std::any_of(_softBodies.begin(), _softBodies.end(),
                  [&](const engine::Ref<QB_SoftBody>& body) { return body.get() == &softBody; });
  // A repeated registration ends here and causes no rebuild.
  if (registered) return;
  PruneDestroyedBodies();
  _softBodies.emplace_back(softBody);
  RebuildNativeArrays();
}

void QB_SoftBodyManager::RemoveSoftBody(QB_SoftBody& softBody) {
  // Matches by raw address so that a body already being destroyed is still found; an unknown body
  // returns without a rebuild.
  const auto it = std::find_if(_softBodies.begin(), _softBodies.end(),
                               [&](const engine::Ref<QB_SoftBody>& body) { return body.raw() == &softBody; });
  if (it == _softBodies.end()) return;
  _softBodies.erase(it);
  PruneDestroyedBodies();
  RebuildNativeArrays();
}

void QB_SoftBodyManager::ApplyPendingChanges() {
  // In arrival order; a change may queue none (the step is over), so the list is taken first.
  std::vector<PendingChange> changes;
  changes.swap(pending_);
  for (const PendingChange& change : changes) {
    if (change.add) {
      // An addition whose body was destroyed before the step ended is dropped.
      if (QB_SoftBody* body = change.body.get()) AddSoftBody(*body);
    } else if (QB_SoftBody* body = change.body.raw()) {
      RemoveSoftBody(*body);  // by address: the body may be on its way out
    }
  }
}

void QB_SoftBodyManager::ReleaseNativeArrays() {
  nodes.clear();
  _links.clear();
  _triangles.clear();
  _collisionDisplacements.clear();
  _collisionFrictionImpulses.clear();
  linkDeviations_.clear();
  blocks_.clear();
}

void QB_SoftBodyManager::RebuildNativeArrays() {
  // Everything is laid out afresh from the bodies' spawn lists, so the simulated positions of all
  // bodies start again from their spawn state. Offsets handed out earlier are void after this
  // call.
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
  // Leaves all arrays and blocks_ empty, which makes UpdateStep return at once.
  if (nodeTotal == 0) return;

  nodes.resize(nodeTotal);
  _links.resize(linkTotal);
  _triangles.resize(triangleTotal);
  _collisionDisplacements.assign(nodeTotal, glm::vec3(0.0f));
  _collisionFrictionImpulses.assign(nodeTotal, glm::vec3(0.0f));
  linkDeviations_.assign(linkTotal, 0.0f);
  // Schedules and scratch only grow, so their memory and query contexts are reused; entries beyond
  // the current number of bodies stay idle.
  if (linkSchedules_.size() < _softBodies.size()) linkSchedules_.resize(_softBodies.size());
  while (scratch_.size() < _softBodies.size()) {
    scratch_.emplace_back();
    scratch_.back().context = std::make_unique<engine::PhysicsQueryContext>();
  }
  blocks_.assign(_softBodies.size(), BodyBlock{});

  std::size_t nodeOffset = 0;
  std::size_t linkOffset = 0;
  std::size_t triangleOffset = 0;
  for (std::size_t b = 0; b < _softBodies.size(); ++b) {
    QB_SoftBody* body = _softBodies[b].get();
    BodyBlock& block = blocks_[b];
    // Begin equals end at first, so a destroyed body keeps an empty block and the indices of the
    // following bodies still match _softBodies.
    block = {nodeOffset, nodeOffset, linkOffset, linkOffset, triangleOffset, triangleOffset};
    if (!body) continue;
    body->startNodeIndex = static_cast<int>(nodeOffset);
    body->startLinkIndex = static_cast<int>(linkOffset);
    body->startTriangleIndex = static_cast<int>(triangleOffset);
    const int nodeBase = static_cast<int>(nodeOffset);
    std::copy(body->Nodes.begin(), body->Nodes.end(), nodes.begin() + static_cast<std::ptrdiff_t>(nodeOffset));
    for (std::size_t i = 0; i < body->Links.size(); ++i) {
      // Works on a copy, because the body's own list must keep local indices. With nodeBase 50, a
      // link between nodes 3 and 7 becomes 53 to 57.
      SoftBodyLink link = body->Links[i];
      link.nodeA += nodeBase;
      link.nodeB += nodeBase;
      _links[linkOffset + i] = link;
    }
    for (std::size_t i = 0; i < body->Triangles.size(); ++i) {
      const SoftBodyTriangle& local = body->Triangles[i];
      _triangles[triangleOffset + i] =
          SoftBodyTriangle(local.nodeA + nodeBase, local.nodeB + nodeBase, local.nodeC + nodeBase);
    }
    // Needs the links already shifted to global indices, and gets nodeBase with the node count to
    // describe the range they refer to.
    linkSchedules_[b].Build(std::span<const SoftBodyLink>(_links).subspan(linkOffset, body->Links.size()), nodeBase,
                            static_cast<int>(body->Nodes.size()));
    // The ends are set after the offsets advance: bodies of 50 and 30 nodes get the half-open
    // ranges 0 to 50 and 50 to 80.
    nodeOffset += body->Nodes.size();
    linkOffset += body->Links.size();
    triangleOffset += body->Triangles.size();
    block.nodeEnd = nodeOffset;
    block.linkEnd = linkOffset;
    block.triangleEnd = triangleOffset;
  }
}

// ---- the step --------------------------------------------------------------------------------

bool QB_SoftBodyManager::UseBodyJobs() const {
  // A single body leaves nothing to divide among threads.
  return parallelBodies && blocks_.size() >= 2;
}

void QB_SoftBodyManager::UpdateStep() {
  UpdateStep(engine::Time::FixedDeltaTime());
}

void QB_SoftBodyManager::UpdateStep(float deltaTime) {
  // The flag also stops an event handler from starting a nested step over the same arrays.
  if (nodes.empty() || stepping_) return;
  stepping_ = true;
  {
    // When the bodies run as jobs, as many of the team's threads as there are bodies besides the
    // one this thread takes wake now and stay awake until the step's end.
    const engine::jobs::WorkerTeam::Section section(team_, static_cast<int>(blocks_.size()) - 1, UseBodyJobs());

    for (int pass = 0; pass < collisionIterations; ++pass) ResolveCollisions();

    // Bodies share no nodes: all passes of one body, then the next, is the list order.
    RunBlocks(true, [this, deltaTime](std::size_t b, int) { SolveBodyLinks(b, deltaTime); });
    // Raised outside the jobs, so handlers run on the stepping thread and in list order. stepping_
    // is still set, so bodies they register or remove are queued.
    RaiseDeformationEvents();

    UpdateBodyTransforms();

    if (skeleton_.IsShown()) UpdateMesh();
  }
  // Cleared only after the worker section has closed, so the rebuilds that follow find no job at
  // work.
  stepping_ = false;
  ApplyPendingChanges();
}

void QB_SoftBodyManager::SolveBodyLinks(std::size_t b, float deltaTime) {
  QB_SoftBody* body = _softBodies[b].get();
  if (!body) return;
  // Comes before the link test, so a body without links does not keep totals from an earlier step.
  body->ResetDeformationTracking();
  const BodyBlock& block = blocks_[b];
  const std::size_t count = block.linkEnd - block.linkBegin;
  if (count > 0) {
    // The job sees the whole node array, but the links of this block name only this body's nodes,
    // so jobs for different bodies do not touch the same nodes.
    LinksJob job{nodes, std::span<SoftBodyLink>(_links).subspan(block.linkBegin, count), deltaTime, nullptr,
                 static_cast<int>(block.linkBegin)};
    job.schedule = &linkSchedules_[b];
    job.deviations = std::span<float>(linkDeviations_).subspan(block.linkBegin, count);
    for (int pass = 0; pass < solverIterations; ++pass) job.Execute();
    // Only the last pass's deviating links count.
    if (solverIterations > 0) {
      // With zero passes, linkDeviations_ would still hold the records of an earlier step, which
      // is why the sum is skipped then.
      const LinksJob::DeviationSum sum = job.SumRecords();
      body->AccumulateDeformation(sum.magnitude, sum.count);
    }
  }
}

void QB_SoftBodyManager::RaiseDeformationEvents() {
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    QB_SoftBody* body = _softBodies[b].get();
    if (!body) continue;
    // Counts the same mean that FinalizeDeformation raises, but whether or not anyone listens to
    // the event.
    if (stats_ && body->deformedLinksCount() > 0) {
      stats_->CountDeformation(body->totalDeformation() / static_cast<float>(body->deformedLinksCount()));
    }
    body->FinalizeDeformation();
  }
}

void QB_SoftBodyManager::UpdateBodyTransforms() {
  // Each body poses its node transforms and places itself in its block (a body touches only its
  // own transforms) with a change stamp taken here in list order. A body whose node transforms
  // are not all its children goes one by one here afterwards.
  engine::World& world = engine::Runtime::Current().world();
  // Taking the stamps before the jobs start makes them independent of which worker finishes first.
  for (std::size_t b = 0; b < blocks_.size(); ++b) scratch_[b].stamp = world.NextChangeStamp();
  RunBlocks(true, [this](std::size_t b, int) {
    BlockScratch& scratch = scratch_[b];
    QB_SoftBody* body = _softBodies[b].get();
    scratch.posed = body && body->PoseNodeTransforms();
    if (scratch.posed) body->PlaceBody(scratch.stamp);
  });
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    QB_SoftBody* body = _softBodies[b].get();
    // UpdateTransforms tries PoseNodeTransforms once more, gets false for the same reason and
    // takes its one-by-one path.
    if (body && !scratch_[b].posed) body->UpdateTransforms();
  }
}

bool QB_SoftBodyManager::DisplaceNode(int index, const glm::vec3& displacement) {
  // The index is global, that is, a body's startNodeIndex plus the local index. Calls during a
  // step are refused, as jobs may be working on the nodes. Only position changes, so the shift
  // also enlarges the difference to prevPosition, which CalculateImpactForce reads as movement.
  if (stepping_ || index < 0 || static_cast<std::size_t>(index) >= nodes.size()) return false;
  nodes[static_cast<std::size_t>(index)].position += displacement;
  return true;
}

std::shared_ptr<engine::Mesh> QB_SoftBodyManager::CreateMesh(engine::MeshRenderer& renderer) {
  return skeleton_.Create(renderer);
}

void QB_SoftBodyManager::UpdateMesh() {
  skeleton_.Update(nodes, _triangles);
}

void QB_SoftBodyManager::ApplyMapOriginOffset(const glm::vec3& offset) {
  // Both positions move by the same offset, so the shift does not look like motion: 1005 and 1004
  // with offset 1000 become 5 and 4, still 1 apart.
  for (SoftBodyNode& node : nodes) {
    node.position -= offset;
    node.prevPosition -= offset;
  }
}

float QB_SoftBodyManager::CalculateImpactForce(int idxA, int idxB, int idxC) const {
  const SoftBodyNode& a = nodes[static_cast<std::size_t>(idxA)];
  const SoftBodyNode& b = nodes[static_cast<std::size_t>(idxB)];
  const SoftBodyNode& c = nodes[static_cast<std::size_t>(idxC)];
  // Averages the vectors before taking the length, so corners moving in opposite directions cancel
  // out. Three corners of mass 2 that each moved 0.5 the same way give 6 x 0.5 = 3. The movement
  // is not divided by the time step, so the result depends on the step length. The indices are
  // global and must be valid, as they are not checked.
  const glm::vec3 meanDisplacement =
      ((a.position - a.prevPosition) + (b.position - b.prevPosition) + (c.position - c.prevPosition)) / 3.0f;
  return (a.mass + b.mass + c.mass) * glm::length(meanDisplacement);
}

}  // namespace Norvane
