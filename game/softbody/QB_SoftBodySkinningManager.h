#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/jobs/JobHandle.h"
#include "engine/math/Types.h"

namespace engine {
class Mesh;
class MeshFilter;
class Transform;
}  // namespace engine

namespace Norvane {

class QB_SoftBodySkinning;

/// The scene singleton that makes render meshes follow their soft bodies. At registration it gives
/// the mesh filter a private copy of its mesh and binds every vertex once to its four nearest
/// driving nodes (inverse-squared-distance weights, the vertex's offset in each node's frame). Every
/// `updateFrequency`-th frame it uploads the vertex positions of the previous skinning pass when
/// that pass has finished, then starts the next pass from the node transforms as they stand; the
/// passes run as parallel-for jobs on worker threads between frames, so the meshes trail the nodes
/// by one pass. Jobs read node matrices captured when the pass is scheduled and write per-mesh
/// vertex caches that the main thread reads only after the pass completed.
class QB_SoftBodySkinningManager : public engine::Component {
 public:
  using float3 = engine::simd::float3;
  using float4 = engine::simd::float4;
  using int4 = engine::simd::int4;
  using float4x4 = engine::simd::float4x4;

  /// The binding of one vertex: its four nearest driving nodes (indices into the mesh's node list,
  /// nearest first; -1 for an unused slot), their weights (summing to 1) and the vertex in each
  /// node's local frame.
  struct VertexData {
    int4 nodeIndices{-1};
    float4 nodeWeights{0.0f};
    float3 offset0{0.0f};
    float3 offset1{0.0f};
    float3 offset2{0.0f};
    float3 offset3{0.0f};
  };

  /// Binds vertices [begin, end) to their nearest nodes. Positions of vertices are mesh-local, those
  /// of nodes world space; `inverseNodeMatrices` holds each node's world-to-local matrix.
  struct InitializeVertexDataJob {
    std::span<const float3> vertices;
    std::span<const float3> nodePositions;
    std::span<const float4x4> inverseNodeMatrices;
    std::span<VertexData> verticesData;
    float minDistanceSq = 0.0f;

    void Execute(int begin, int end) const;
  };

  /// Skins vertices [begin, end): the weighted sum of each bound node's matrix times the vertex's
  /// offset, taken into the mesh object's local space by `inverseMatrix`.
  struct SkinVerticesJob {
    std::span<const VertexData> verticesData;
    std::span<const float4x4> nodeMatrices;
    std::span<float3> verticesCache;
    float4x4 inverseMatrix{1.0f};

    void Execute(int begin, int end) const;
  };

  /// The job-side data of one registered mesh.
  struct SoftBodyData {
    std::vector<VertexData> verticesData;
    std::vector<float4x4> nodeMatrices;  ///< each driving node's local-to-world matrix at the last scheduling
    int vertexCount = 0;
    engine::jobs::JobHandle lastJobHandle;
    /// The pass's job record; on the heap so that its address stays put while the lists grow.
    std::unique_ptr<SkinVerticesJob> skinJob;
  };

  /// The scene-side data of one registered mesh (entry i describes the same mesh as entry i of the
  /// job-side list).
  struct SoftBodyReference {
    engine::Ref<QB_SoftBodySkinning> component;
    std::vector<engine::Ref<engine::Transform>> nodes;  ///< driving node transforms (repeats allowed)
    engine::Ref<engine::MeshFilter> meshFilter;
    std::shared_ptr<engine::Mesh> deformedMesh;  ///< the private copy the filter shows
    std::vector<float3> verticesCache;           ///< output of the last pass, mesh-local
    bool calculateNormals = false;
  };

  QB_SoftBodySkinningManager();
  ~QB_SoftBodySkinningManager() override;

  /// The scene's manager: the cached one while it exists, else the first one found (cached).
  static QB_SoftBodySkinningManager* Instance();

  // Settings; a value outside its editor range (given after ///<) counts as the nearest end.
  int updateFrequency = 10;       ///< 1..60: the manager works on every frame whose count is a multiple of it
  int batchSize = 64;             ///< 16..256: indices per batch of both skinning jobs
  bool normalsUpdated = false;    ///< see FixNormals; also set by every upload
  float minNodeDistance = 0.01f;  ///< distance floor of the vertex binding

  /// Binds `meshFilter`'s mesh to `nodes` and gives the filter a private copy to deform. Nothing
  /// when `nodes` is empty or the filter is missing or has no mesh. No duplicate check.
  void RegisterSoftBody(QB_SoftBodySkinning& component, std::span<engine::Transform* const> nodes,
                        engine::MeshFilter* meshFilter);
  /// Waits for every pass, then forgets the first entry of `component` and destroys its mesh copy.
  void UnregisterSoftBody(QB_SoftBodySkinning* component);

  /// Schedules one skinning pass of every registered mesh from its node transforms as they stand
  /// now (a pass still running is waited for first and its results are never uploaded).
  void UpdateStep();

  /// The normal fix, for the caller to start: clears `normalsUpdated`; at the end of this frame
  /// turns on normal recalculation for every registered mesh; at the end of the next frame sets
  /// `normalsUpdated`.
  engine::Routine FixNormals();

  /// Waits for the pass in flight and for every mesh's last job.
  void CompleteAllJobs();

  // Read access for tools, tests and benchmarks.
  const std::vector<SoftBodyData>& softBodies() const { return _softBodies; }
  const std::vector<SoftBodyReference>& references() const { return _references; }
  bool jobsInProgress() const { return _jobsInProgress; }
  int frameCounter() const { return _frameCounter; }

  const char* TypeName() const override { return "Norvane::QB_SoftBodySkinningManager"; }

 protected:
  void Awake() override;
  /// The frame routine: every `updateFrequency`-th frame, upload a finished pass, then start a new one.
  void Update() override;
  void OnDestroy() override;

 private:
  static engine::Routine NormalFixRoutine(engine::Ref<QB_SoftBodySkinningManager> manager);

  /// Stores the current local-to-world matrix of every driving node that still exists.
  static void UpdateNodeMatrices(SoftBodyData& data, const SoftBodyReference& reference);
  /// Binds every vertex of the mesh copy to its nearest nodes (runs the binding job and waits).
  void InitializeVertexData(SoftBodyData& data, const SoftBodyReference& reference) const;
  void UpdateMeshes();
  static void ReleaseBodyData(SoftBodyData& data);
  void ReleaseAll();

  static engine::Ref<QB_SoftBodySkinningManager> _instance;

  int _frameCounter = 0;
  bool _jobsInProgress = false;
  engine::jobs::JobHandle _jobHandle;
  std::vector<SoftBodyData> _softBodies;
  std::vector<SoftBodyReference> _references;
  std::vector<engine::jobs::JobHandle> _passHandles;  // reused by every pass
};

}  // namespace Norvane
