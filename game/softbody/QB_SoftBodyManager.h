#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/jobs/WorkerTeam.h"
#include "engine/physics/PhysicsQueryContext.h"
#include "game/softbody/SkeletonMesh.h"
#include "game/softbody/SoftBodyLink.h"
#include "game/softbody/SoftBodyNode.h"
#include "game/softbody/SoftBodyTriangle.h"
#include "game/softbody/WaveSchedule.h"

namespace engine {
class Collider;
class GameObject;
class Mesh;
class MeshRenderer;
class SphereCollider;
}  // namespace engine

namespace Norvane {

class QB_SoftBody;
class SoftBodyRunStats;

/// The scene singleton that owns the simulation state of every soft body: one global node, link and
/// triangle array built from the spawn state of the registered bodies (in registration order), and
/// the per-node collision sums. Each physics step the scene's driver calls `UpdateStep`: face
/// collision passes, link solver passes, one deformation event per body, then the bodies' node
/// transforms, then the skeleton mesh while it is shown. Each phase is one function over one body's
/// block of the arrays, run body after body on this thread or, with two or more bodies, on the
/// worker team; the events are raised on this thread in body order. Registering or unregistering
/// any body rebuilds the arrays from every body's spawn state; during a step the change waits for
/// the step's end. Main thread only.
class QB_SoftBodyManager : public engine::Component {
 public:
  /// One deviating link of a solver pass.
  struct DeformationEvent {
    int linkIndex = 0;         ///< global link index
    float deformation = 0.0f;  ///< current length minus rest length, metres
  };

  /// One sequential link solver pass over `links` in global order: damped springs moving both ends
  /// by the same amount, plastic creep of the rest lengths, and a record of every deviating link.
  /// Given a `WaveSchedule` of the links (and one deviation slot per link), it visits them wave by
  /// wave instead, several links of a wave at once, with the same node results to the bit, and
  /// still appends the records in link order.
  struct LinksJob {
    std::span<SoftBodyNode> nodes;
    std::span<SoftBodyLink> links;
    float deltaTime = 0.0f;
    std::vector<DeformationEvent>* deformationEvents = nullptr;
    int linkIndexOffset = 0;  ///< global index of links[0], for the records (a block of one body)
    const WaveSchedule* schedule = nullptr;  ///< the links' waves, or null for list order
    std::span<float> deviations;             ///< with a schedule: per-link scratch, one per link

    void Execute() const;
    /// Solves the given links (indices into `links`), which share no node: one wave or part of
    /// one, so that a thread may take each part. Writes each one's deviation to its slot.
    void SolveWave(std::span<const int> items) const;
    /// Appends the records of the deviations the last pass wrote, in link order.
    void AppendRecords() const;
    /// The records AppendRecords would append, summed: their deviations' magnitudes added up in
    /// link order, and their number.
    struct DeviationSum {
      float magnitude = 0.0f;
      int count = 0;
    };
    DeviationSum SumRecords() const;

   private:
    void ExecuteInListOrder() const;
  };

  QB_SoftBodyManager();
  ~QB_SoftBodyManager() override;

  /// The scene's manager: the cached one while it exists, else the first active one found (cached).
  static QB_SoftBodyManager* Instance();

  /// Global node array of all registered bodies (body b's node i at startNodeIndex(b) + i). Code
  /// outside the soft-body step reads it and writes through `DisplaceNode`.
  std::vector<SoftBodyNode> nodes;

  // Settings.
  /// Editor ranges of the two pass counts; a document value outside them is clamped at creation,
  /// with a warning.
  static constexpr int kMaxSolverIterations = 64;
  static constexpr int kMaxCollisionIterations = 16;
  int solverIterations = 3;     ///< link solver passes per step (0..kMaxSolverIterations)
  int collisionIterations = 1;  ///< collision passes per step (0..kMaxCollisionIterations)
  float friction = 0.2f;        ///< friction factor of the collision pass
  engine::LayerMask collisionLayers = engine::LayerMask::Everything();  ///< layers the probe tests
  /// With two or more bodies, runs each body's block of every phase as a task on the worker team
  /// (bodies share no nodes, so the nodes come out exactly as with one thread); else body after body
  /// on this thread. The same functions run either way.
  bool parallelBodies = true;

  int softBodiesCount() const { return static_cast<int>(_softBodies.size()); }

  /// Appends the body and rebuilds the global arrays; nothing when it is already registered.
  /// During a step the change is queued and applied when the step ends (the body is simulated
  /// from the next step on).
  void RegisterSoftBody(QB_SoftBody& softBody);
  /// Removes the body and rebuilds the global arrays; nothing when it is not registered. Queued
  /// like a registration during a step.
  void UnregisterSoftBody(QB_SoftBody& softBody);

  /// One physics step of the fixed time step.
  void UpdateStep();
  /// One physics step of `deltaTime` seconds: collision passes, solver passes, deformation events,
  /// node transforms, then the skeleton mesh while it is shown.
  void UpdateStep(float deltaTime);
  /// Whether a step is running (registrations are queued meanwhile).
  bool stepping() const { return stepping_; }

  /// Whether a body's block of a phase runs on the worker team (`parallelBodies`, two or more).
  bool UseBodyJobs() const;

  /// Runs f(nodeBegin, nodeEnd) over every body's block of the node array (the blocks cover it):
  /// on the worker team, each block on the thread that runs that body's passes (its nodes stay in
  /// that core's caches), when the bodies run as jobs and `onTeam`; else block after block on this
  /// thread. f must touch nothing but its block (of `nodes`, or of arrays laid out like it).
  template <class F>
  void ForEachBodyBlock(const F& f, bool onTeam = true) {
    RunBlocks(onTeam, [this, &f](std::size_t b, int) {
      const BodyBlock& block = blocks_[b];
      if (block.nodeBegin < block.nodeEnd) f(block.nodeBegin, block.nodeEnd);
    });
  }

  /// The one door for writes into `nodes` from outside the soft-body step (wheels, grabbers):
  /// moves node `index` by `displacement`. False, and nothing moved, for an index outside the
  /// array or while a step runs.
  bool DisplaceNode(int index, const glm::vec3& displacement);

  /// Subtracts `offset` from the position and previous position of every node (floating origin).
  void ApplyMapOriginOffset(const glm::vec3& offset);

  /// Impact strength of a face: the sum of the three node masses times the length of the mean node
  /// displacement over the last step (global node indices).
  float CalculateImpactForce(int idxA, int idxB, int idxC) const;

  /// Creates the skeleton mesh shown by `renderer` (the caller puts it into its mesh filter); the
  /// mesh is rebuilt at the end of every step while that renderer is enabled.
  std::shared_ptr<engine::Mesh> CreateMesh(engine::MeshRenderer& renderer);
  /// Rebuilds the skeleton mesh from the current nodes.
  void UpdateMesh();

  /// Releases the arrays, the collision probe and the skeleton mesh and forgets the bodies (also
  /// run at destruction).
  void Dispose();

  // Read access for the skeleton view, tools and tests.
  const std::vector<SoftBodyLink>& links() const { return _links; }
  const std::vector<SoftBodyTriangle>& triangles() const { return _triangles; }
  const std::vector<glm::vec3>& collisionDisplacements() const { return _collisionDisplacements; }
  const std::vector<glm::vec3>& collisionFrictionImpulses() const { return _collisionFrictionImpulses; }
  /// Registered bodies in registration order (an entry tests false once its body is gone).
  const std::vector<engine::Ref<QB_SoftBody>>& softBodies() const { return _softBodies; }
  /// The collision probe: a non-queryable trigger sphere whose shape is placed at each face centre.
  engine::SphereCollider* vertexCollider() const { return _vertexCollider.get(); }
  /// Counts the rebuilds of the global arrays, so that users of global indices know when the
  /// bodies' start indices may have moved.
  std::uint64_t rebuildCount() const { return rebuildCount_; }
  const SkeletonMesh& skeleton() const { return skeleton_; }

  const char* TypeName() const override { return "Norvane::QB_SoftBodyManager"; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Where one body's pieces lie in the global arrays, recorded at every rebuild; the blocks of
  /// the registered bodies follow each other and cover the arrays.
  struct BodyBlock {
    std::size_t nodeBegin = 0, nodeEnd = 0;
    std::size_t linkBegin = 0, linkEnd = 0;
    std::size_t triangleBegin = 0, triangleEnd = 0;
  };

  /// A face contact found by a body's collision block, raised afterwards on the main thread.
  struct CollisionRecord {
    float impactForce = 0.0f;
    glm::vec3 contactPoint{0.0f};
  };

  /// One body's scratch for its blocks (grown only when more bodies register).
  struct BlockScratch {
    std::unique_ptr<engine::PhysicsQueryContext> context;
    engine::QueryCandidates candidates;
    std::vector<CollisionRecord> contacts;       // this pass's contacts, in face order
    std::uint64_t stamp = 0;                     // the change stamp its placing uses
    bool posed = false;                          // its node transforms were posed in its block
  };

  /// A registration change that arrived during a step.
  struct PendingChange {
    engine::Ref<QB_SoftBody> body;
    bool add = false;
  };

  /// Runs f(b, slot) for every body's block b: on the team when the bodies run as jobs and
  /// `onTeam`, else in body order on this thread.
  template <class F>
  void RunBlocks(bool onTeam, const F& f) {
    const int count = static_cast<int>(blocks_.size());
    if (!onTeam || !UseBodyJobs()) {
      for (int b = 0; b < count; ++b) f(static_cast<std::size_t>(b), 0);
      return;
    }
    // Inside the step the team is awake already; a call from outside it wakes the team for itself.
    const engine::jobs::WorkerTeam::Section section(team_, count - 1, !team_.inSection());
    team_.ParallelForEach(count, [&f](int b, int slot) { f(static_cast<std::size_t>(b), slot); });
  }

  void ClampIterations();
  void RebuildNativeArrays();
  void ReleaseNativeArrays();
  void ApplyPendingChanges();
  void AddSoftBody(QB_SoftBody& softBody);
  void RemoveSoftBody(QB_SoftBody& softBody);
  /// One collision pass: the world synced, each body's collision block, then each body's
  /// `OnCollision` events on this thread in body and face order.
  void ResolveCollisions();
  /// Body b's collision block: its sums cleared, its candidates gathered, its faces in order.
  void ResolveBodyCollisions(std::size_t b);
  /// One face against the world through the block's context; its contacts go to `contacts`.
  void ResolveFace(const SoftBodyTriangle& face, BlockScratch& scratch);
  /// Gathers the broadphase candidates around body b's nodes (grown by the probe radius and
  /// `margin`) for the probes of its walk.
  void GatherBodyCandidates(std::size_t b, float margin, BlockScratch& scratch) const;
  /// Body b's link block: its solver passes, then the last one's deviating links summed into its
  /// deformation tracking.
  void SolveBodyLinks(std::size_t b, float deltaTime);
  /// Counts and raises each body's summed deformation, in list order.
  void RaiseDeformationEvents();
  /// Every body's node transforms and place: posed in its block, placed with a change stamp
  /// taken in list order.
  void UpdateBodyTransforms();
  void PruneDestroyedBodies();

  static engine::Ref<QB_SoftBodyManager> _instance;

  std::vector<SoftBodyLink> _links;
  std::vector<SoftBodyTriangle> _triangles;
  std::vector<glm::vec3> _collisionDisplacements;     // per node: push-out of the current pass
  std::vector<glm::vec3> _collisionFrictionImpulses;  // per node: friction correction of the current pass
  std::vector<engine::Ref<QB_SoftBody>> _softBodies;
  std::vector<BodyBlock> blocks_;  // per registered body, as of the last rebuild
  std::vector<WaveSchedule> linkSchedules_;  // per body: its links' solving order
  std::vector<float> linkDeviations_;        // per global link: the solver's scratch
  engine::Ref<engine::SphereCollider> _vertexCollider;
  engine::Ref<engine::GameObject> _probeObject;
  SkeletonMesh skeleton_;
  std::vector<BlockScratch> scratch_;  // per body
  std::vector<PendingChange> pending_;  // registrations that arrived during the step
  /// Metres around a body's nodes in the broadphase gathering for its probes (nodes that contacts
  /// push further take their probes through the trees).
  static constexpr float kWalkSlack = 0.1f;
  engine::jobs::WorkerTeam team_;  // awake for the length of a step
  bool stepping_ = false;
  std::uint64_t rebuildCount_ = 0;
  SoftBodyRunStats* stats_ = nullptr;  // the runtime's report counters (outlive every object)
};

}  // namespace Norvane
