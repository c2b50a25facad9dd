/*
 * Moves mesh vertices along with their driving nodes in repeated passes of batched jobs.
 * Registration clones the mesh, captures the node matrices, binds the vertices and adds one entry
 * to each of two parallel lists, _softBodies for the jobs and _references for the scene objects.
 * Update counts frames, has UpdateMeshes upload a finished pass and UpdateStep schedule the next.
 * The jobs reach into the entries through spans and a raw job pointer, so each path that drops an
 * entry waits for the jobs first.
 */
#include "game/softbody/QB_SoftBodySkinningManager.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/jobs/Jobs.h"
#include "engine/math/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/softbody/QB_SoftBodySkinning.h"

namespace Norvane {

// A pass may still run while another mesh registers: growing the lists must move the entries, so
// that the buffers the jobs write into keep their addresses.
static_assert(std::is_nothrow_move_constructible_v<QB_SoftBodySkinningManager::SoftBodyData>);
static_assert(std::is_nothrow_move_constructible_v<QB_SoftBodySkinningManager::SoftBodyReference>);

namespace {

constexpr std::size_t kInitialCapacity = 32;

// The editor's ranges of the two settings; a value outside is used as the nearest end.
int ClampedFrequency(int updateFrequency) {
  // The lower end also keeps the modulo in Update from dividing by zero: a setting of 0 becomes 1,
  // a pass on every frame.
  return std::clamp(updateFrequency, 1, 60);
}
int ClampedBatch(int batchSize) {
  return std::clamp(batchSize, 16, 256);
}

/// Waits for a job; a failure while waiting is swallowed (teardown must go on).
void CompleteQuietly(const engine::jobs::JobHandle& handle) {
  try {
    handle.Complete();
  } catch (...) {
  }
}

}  // namespace

engine::Ref<QB_SoftBodySkinningManager> QB_SoftBodySkinningManager::_instance;

QB_SoftBodySkinningManager::QB_SoftBodySkinningManager() {
  _softBodies.reserve(kInitialCapacity);
  _references.reserve(kInitialCapacity);
  _passHandles.reserve(kInitialCapacity);
}

QB_SoftBodySkinningManager::~QB_SoftBodySkinningManager() {
  // Normally done at OnDestroy; a manager that never woke up still must not leave jobs running.
  CompleteAllJobs();
}

QB_SoftBodySkinningManager* QB_SoftBodySkinningManager::Instance() {
  if (_instance) return _instance.get();
  if (!engine::Runtime::TryCurrent()) return nullptr;
  QB_SoftBodySkinningManager* found = engine::FindObjectOfType<QB_SoftBodySkinningManager>();
  // A failed search stores null, so the next call searches again.
  _instance = found;
  return found;
}

// ---- lifecycle -------------------------------------------------------------------------------

void QB_SoftBodySkinningManager::Awake() {
  // With several managers, the last one to wake takes over the cache, even from one that Instance
  // found earlier.
  _instance = this;
}

void QB_SoftBodySkinningManager::OnDestroy() {
  // The wait has to precede ReleaseAll, which empties the buffers that running jobs read and
  // write.
  CompleteAllJobs();
  ReleaseAll();
  // Another manager may hold the cache by now, and it must stay reachable through Instance.
  if (_instance.raw() == this) _instance.reset();
}

void QB_SoftBodySkinningManager::ReleaseAll() {
  for (auto it = _softBodies.rbegin(); it != _softBodies.rend(); ++it) ReleaseBodyData(*it);
  _softBodies.clear();
  for (auto it = _references.rbegin(); it != _references.rend(); ++it) {
    it->verticesCache = {};
    // With no current runtime the Destroy call is skipped, and only this shared reference to the
    // copy is dropped.
    if (it->deformedMesh && engine::Runtime::TryCurrent()) engine::Destroy(*it->deformedMesh);
    it->deformedMesh.reset();
  }
  _references.clear();
}

// The entry's jobs must be complete before this call: they hold spans into both vectors and the
// raw address of skinJob.
void QB_SoftBodySkinningManager::ReleaseBodyData(SoftBodyData& data) {
  data.verticesData = {};
  data.nodeMatrices = {};
  data.skinJob.reset();
}

void QB_SoftBodySkinningManager::CompleteAllJobs() {
  CompleteQuietly(_jobHandle);
  // UpdateStep sets _jobHandle only after its loop, so the handles of the single meshes also cover
  // jobs of a pass whose scheduling was cut short by an exception.
  for (const SoftBodyData& data : _softBodies) CompleteQuietly(data.lastJobHandle);
}

// ---- registration ----------------------------------------------------------------------------

void QB_SoftBodySkinningManager::RegisterSoftBody(QB_SoftBodySkinning& component,
                                                  std::span<engine::Transform* const> nodes,
                                                  engine::MeshFilter* meshFilter) {
  // Both refusals come before the clone, so a refused mesh keeps its filter unchanged and adds no
  // entry to either list.
  if (nodes.empty()) {
    engine::Log::Warning("Skinned mesh \"{}\": no driving nodes; not skinned", component.gameObject().name());
    return;
  }
  if (!meshFilter || !meshFilter->sharedMesh() || meshFilter->sharedMesh()->IsDestroyed()) {
    engine::Log::Warning("Skinned mesh \"{}\": no mesh filter with a mesh; not skinned",
                         component.gameObject().name());
    return;
  }

  SoftBodyReference reference;
  reference.component = component;
  reference.meshFilter = meshFilter;
  reference.deformedMesh = meshFilter->sharedMesh()->Clone();
  reference.deformedMesh->MarkDynamic();
  reference.nodes.reserve(nodes.size());
  for (engine::Transform* node : nodes) reference.nodes.emplace_back(node);

  SoftBodyData data;
  data.vertexCount = reference.deformedMesh->vertexCount();
  data.verticesData.assign(static_cast<std::size_t>(data.vertexCount), VertexData{});
  data.nodeMatrices.assign(nodes.size(), float4x4(0.0f));
  reference.verticesCache.assign(static_cast<std::size_t>(data.vertexCount), float3(0.0f));
  // The job's spans view the heap buffers of the three vectors sized above. Moving the entries
  // into the lists keeps those buffers in place, but resizing one of the vectors later could leave
  // its span dangling.
  data.skinJob = std::make_unique<SkinVerticesJob>();
  data.skinJob->verticesData = data.verticesData;
  data.skinJob->nodeMatrices = data.nodeMatrices;
  data.skinJob->verticesCache = reference.verticesCache;

  // The capture has to come first, because the binding inverts data.nodeMatrices to get each
  // node's world-to-local matrix.
  UpdateNodeMatrices(data, reference);
  InitializeVertexData(data, reference);

  _softBodies.push_back(std::move(data));
  _references.push_back(std::move(reference));
  // The local reference has been moved from by now, hence the read through the list.
  meshFilter->SetMesh(_references.back().deformedMesh);
}

void QB_SoftBodySkinningManager::UnregisterSoftBody(QB_SoftBodySkinning* component) {
  if (!component) return;
  CompleteAllJobs();
  const auto it =
      std::find_if(_references.begin(), _references.end(),
                   [component](const SoftBodyReference& r) { return r.component.raw() == component; });
  if (it == _references.end()) return;
  // One index addresses both lists, so the two entries must go together. Removing entry 1 of three
  // makes the old entry 2 the new entry 1 in both.
  const auto index = static_cast<std::size_t>(it - _references.begin());
  ReleaseBodyData(_softBodies[index]);
  it->verticesCache = {};
  if (it->deformedMesh && engine::Runtime::TryCurrent()) engine::Destroy(*it->deformedMesh);
  _softBodies.erase(_softBodies.begin() + static_cast<std::ptrdiff_t>(index));
  _references.erase(it);
}

void QB_SoftBodySkinningManager::UpdateNodeMatrices(SoftBodyData& data, const SoftBodyReference& reference) {
  const std::size_t count = reference.nodes.size();
  for (std::size_t k = 0; k < count; ++k) {
    // A node transform that no longer exists keeps its last captured matrix.
    if (const engine::Transform* node = reference.nodes[k].get())
      data.nodeMatrices[k] = node->localToWorldMatrix();
  }
}

void QB_SoftBodySkinningManager::InitializeVertexData(SoftBodyData& data,
                                                      const SoftBodyReference& reference) const {
  const std::size_t nodeCount = reference.nodes.size();
  std::vector<float3> nodePositions(nodeCount, float3(0.0f));
  std::vector<float4x4> inverseNodeMatrices(nodeCount);
  for (std::size_t k = 0; k < nodeCount; ++k) {
    if (const engine::Transform* node = reference.nodes[k].get()) nodePositions[k] = node->position();
    inverseNodeMatrices[k] = engine::Mat4::Inverse(data.nodeMatrices[k]);
  }
  const std::vector<float3>& vertices = reference.deformedMesh->vertices();

  // The distance floor is passed squared, so the default 0.01 becomes 0.0001. The job views local
  // vectors and the lambda holds the job by reference, so the wait below must end before this
  // method returns.
  const InitializeVertexDataJob job{vertices, nodePositions, inverseNodeMatrices, data.verticesData,
                                    minNodeDistance * minNodeDistance};
  engine::jobs::ScheduleParallelForBatch(data.vertexCount, ClampedBatch(batchSize),
                                         [&job](int begin, int end) { job.Execute(begin, end); })
      .Complete();
}

// ---- the frame routine and the passes --------------------------------------------------------

void QB_SoftBodySkinningManager::Update() {
  // Counting comes before the test: with the default of 10 the first pass starts on frame 10, and
  // frame 20 uploads it if it has finished by then.
  ++_frameCounter;
  const int frequency = ClampedFrequency(updateFrequency);
  if (_frameCounter % frequency != 0) return;
  // The upload must come before UpdateStep, whose new jobs write into the same vertex caches.
  if (_jobsInProgress && _jobHandle.IsCompleted()) {
    _jobHandle.Complete();
    _jobsInProgress = false;
    UpdateMeshes();
  }
  UpdateStep();
}

void QB_SoftBodySkinningManager::UpdateStep() {
  if (_softBodies.empty()) return;
  // A pass still running is finished here; the next pass overwrites its results before any upload.
  _jobHandle.Complete();
  _jobsInProgress = false;

  _passHandles.clear();
  const int batch = ClampedBatch(batchSize);
  for (std::size_t i = 0; i < _softBodies.size(); ++i) {
    SoftBodyData& data = _softBodies[i];
    const SoftBodyReference& reference = _references[i];
    UpdateNodeMatrices(data, reference);
    SkinVerticesJob* job = data.skinJob.get();
    // When the component is gone, the job keeps the inverse matrix it had before.
    if (const QB_SoftBodySkinning* component = reference.component.get()) {
      job->inverseMatrix = component->transform().worldToLocalMatrix();
    }
    // The mesh's previous handle goes in as the dependency, so two passes never write one cache at
    // once. The lambda copies the job pointer, since the local variable ends with this iteration
    // while the job may still be running.
    data.lastJobHandle = engine::jobs::ScheduleParallelForBatch(
        data.vertexCount, batch, [job](int begin, int end) { job->Execute(begin, end); }, data.lastJobHandle);
    _passHandles.push_back(data.lastJobHandle);
  }
  // One handle now stands for the whole pass, which lets Update poll it with a single IsCompleted
  // call.
  _jobHandle = _passHandles.size() == 1 ? _passHandles.front() : engine::jobs::Combine(_passHandles);
  _jobsInProgress = true;
}

// Reads the caches that the jobs write, so the caller must have completed the pass, as Update
// does.
void QB_SoftBodySkinningManager::UpdateMeshes() {
  for (SoftBodyReference& reference : _references) {
    engine::Mesh* mesh = reference.deformedMesh.get();
    if (!reference.meshFilter || !mesh || mesh->IsDestroyed()) continue;
    mesh->SetVertices(reference.verticesCache);
    mesh->RecalculateBounds();
    if (reference.calculateNormals) mesh->RecalculateNormals();
  }
  normalsUpdated = true;
}

// ---- normals ---------------------------------------------------------------------------------

engine::Routine QB_SoftBodySkinningManager::FixNormals() {
  return NormalFixRoutine(engine::Ref<QB_SoftBodySkinningManager>(this));
}

// Static, with the manager held by a Ref in the coroutine's own frame: the manager may be
// destroyed during either wait, so the Ref is tested again after each one. The routine computes no
// normals itself; calculateNormals stays on, and each later upload in UpdateMeshes recalculates
// them.
engine::Routine QB_SoftBodySkinningManager::NormalFixRoutine(
    engine::Ref<QB_SoftBodySkinningManager> manager) {
  if (!manager) co_return;
  manager->normalsUpdated = false;
  co_await engine::EndOfFrame{};
  if (!manager) co_return;
  // Meshes registered later start without it.
  for (SoftBodyReference& reference : manager->_references) reference.calculateNormals = true;
  co_await engine::EndOfFrame{};
  if (!manager) co_return;
  manager->normalsUpdated = true;
}

}  // namespace Norvane
