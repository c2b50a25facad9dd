#pragma once

#include <array>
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
/// transforms, then the skeleton mesh while it is shown. Registering or unregistering any body rebuilds the
/// arrays from every body's spawn state. Main thread only.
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

   private:
    void ExecuteInListOrder() const;
  };

  QB_SoftBodyManager();
  ~QB_SoftBodyManager() override;

  /// The scene's manager: the cached one while it exists, else the first active one found (cached).
  static QB_SoftBodyManager* Instance();

  /// Global node array of all registered bodies (body b's node i at startNodeIndex(b) + i).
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
  /// With two or more bodies, runs each body's collision and solver passes as a job on the worker
  /// threads (bodies share no nodes, so the nodes come out exactly as in one sequential pass); the
  /// collision events are then raised on this thread in body and face order, before the solver.
  bool parallelBodies = true;

  int softBodiesCount() const { return static_cast<int>(_softBodies.size()); }

  /// Appends the body and rebuilds the global arrays; nothing when it is already registered.
  void RegisterSoftBody(QB_SoftBody& softBody);
  /// Removes the body and rebuilds the global arrays; nothing when it is not registered.
  void UnregisterSoftBody(QB_SoftBody& softBody);

  /// One physics step: collision passes, solver passes, deformation events, node transforms.
  void UpdateStep();

  /// Whether the bodies' passes run as jobs on the worker team (`parallelBodies`, two or more).
  bool UseBodyJobs() const;
  /// Whether the bodies' blocks cover the whole node array (no nodes of a body that is gone).
  bool BlocksCoverNodes() const;

  /// Runs f(nodeBegin, nodeEnd) over every registered body's block of the node array: on the worker
  /// team, each body on the thread that runs its passes (its nodes stay in that core's caches),
  /// when the bodies run as jobs; else body after body on this thread. f must touch nothing but
  /// its block (of `nodes`, or of arrays laid out like it).
  template <class F>
  void ForEachBodyBlock(const F& f) {
    auto block = [this, &f](int b, int) {
      const QB_SoftBody* body = BodyAt(static_cast<std::size_t>(b));
      if (!body) return;
      const auto [begin, end] = BlockOf(*body);
      if (begin < end) f(begin, end);
    };
    const int count = softBodiesCount();
    if (!UseBodyJobs()) {
      for (int b = 0; b < count; ++b) block(b, 0);
      return;
    }
    const engine::jobs::WorkerTeam::Section section(team_, count - 1);
    team_.ParallelForEach(count, block);
  }

  /// Adds `offset` to the position of the node at global index `index` (its previous position and
  /// mass stay): a push of offset / fixed step onto the node's velocity. False, and nothing
  /// written, for an index outside the node array.
  bool OffsetNodePosition(int index, const glm::vec3& offset);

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
  void ClampIterations();
  /// A face contact found by a body's collision job, raised afterwards on the main thread.
  struct CollisionRecord {
    int bodyIndex = 0;
    float impactForce = 0.0f;
    glm::vec3 contactPoint{0.0f};
  };

  /// The contacts of one face, kept to be raised after the pass.
  struct FaceContacts {
    int count = 0;
    std::array<CollisionRecord, 2> records{};
  };

  void RebuildNativeArrays();
  void ReleaseNativeArrays();
  void ResolveCollisions();
  /// One face against the world, its probe through `context` and the body's gathered
  /// `candidates`; its contacts are kept in `deferred` when given, else raised at once.
  void ResolveFace(int bodyIndex, const SoftBodyTriangle& face, engine::PhysicsQueryContext& context,
                   const engine::QueryCandidates& candidates, FaceContacts* deferred);
  /// Gathers, through `context`, the broadphase candidates around body b's nodes (grown by the
  /// probe radius and `margin`) for the probes of its walk.
  void GatherBodyCandidates(std::size_t b, engine::PhysicsQueryContext& context, float margin,
                            engine::QueryCandidates& out) const;
  const QB_SoftBody* BodyAt(std::size_t b) const;
  /// The body's block [begin, end) of the node array, clamped to it.
  std::pair<std::size_t, std::size_t> BlockOf(const QB_SoftBody& body) const;
  void PrepareBodyJobs();
  void ResolveCollisionsPerBody();
  void RaiseRecordedCollisions(std::size_t bodyCount);
  void SolveLinksPerBody(float deltaTime);
  /// Body b's solver pass over its link block in its schedule's order; records when `events`.
  LinksJob BodyLinksJob(std::size_t b, float deltaTime, std::vector<DeformationEvent>* events);
  /// Body b's solver passes; the last one appends its records to `events`.
  void SolveBodyLinks(std::size_t b, float deltaTime, std::vector<DeformationEvent>& events);
  void ProcessDeformationEvents(std::span<const DeformationEvent> events);
  /// Counts and raises each body's summed deformation, in list order.
  void RaiseDeformationEvents();
  /// Every body's node transforms and place, on the team when bodies run as jobs.
  void UpdateBodyTransforms();
  void PruneDestroyedBodies();

  static engine::Ref<QB_SoftBodyManager> _instance;

  std::vector<SoftBodyLink> _links;
  std::vector<SoftBodyTriangle> _triangles;
  std::vector<glm::vec3> _collisionDisplacements;     // per node: push-out of the current pass
  std::vector<glm::vec3> _collisionFrictionImpulses;  // per node: friction correction of the current pass
  std::vector<engine::Ref<QB_SoftBody>> _softBodies;
  std::vector<int> _linkToBodyMap;  // global link index -> index in _softBodies
  std::vector<WaveSchedule> linkSchedules_;  // per body: its links' solving order
  std::vector<float> linkDeviations_;        // per global link: the solver's scratch
  engine::Ref<engine::SphereCollider> _vertexCollider;
  engine::Ref<engine::GameObject> _probeObject;
  std::vector<DeformationEvent> _deformationEvents;  // reused by every step
  SkeletonMesh skeleton_;
  // Per-body scratch of the body jobs (grown only when more bodies register).
  std::vector<std::unique_ptr<engine::PhysicsQueryContext>> queryContexts_;
  std::vector<std::vector<CollisionRecord>> bodyContacts_;
  std::vector<std::vector<DeformationEvent>> bodyDeformations_;
  std::vector<std::uint8_t> bodyPosed_;     // per body: its node transforms were posed on the team
  std::vector<std::uint64_t> bodyStamps_;  // per body: the change stamp its placing uses
  std::vector<engine::QueryCandidates> bodyCandidates_;                       // per body
  std::unique_ptr<engine::PhysicsQueryContext> mainContext_;  // the plain pass's queries
  engine::QueryCandidates mainCandidates_;
  /// Metres around a body's nodes in the broadphase gathering for its probes (nodes that contacts
  /// push further take their probes through the trees).
  static constexpr float kWalkSlack = 0.1f;
  engine::jobs::WorkerTeam team_;  // awake for the length of a step
  std::uint64_t rebuildCount_ = 0;
  SoftBodyRunStats* stats_ = nullptr;  // the runtime's report counters (outlive every object)
};

}  // namespace Norvane
