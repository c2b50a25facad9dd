/*
 * Creates GPU meshes on first use, syncs them when the mesh version changes and drops those left
 * unused.
 */
#include "frontend/MeshCache.h"

namespace frontend {

GpuMesh& MeshCache::Get(const engine::Mesh& mesh) {
  Entry& e = entries_[mesh.GetInstanceID()];
  if (!e.gpu) e.gpu = std::make_unique<GpuMesh>();
  // Frames count from 1, so a last use of 0 marks a new entry, which is synced whatever its
  // version.
  if (e.lastSyncedVersion != mesh.version() || e.lastUsedFrame == 0) {
    e.gpu->Sync(mesh);
    e.lastSyncedVersion = mesh.version();
  }
  e.lastUsedFrame = frame_;
  return *e.gpu;
}

const GpuMesh* MeshCache::Find(const engine::Mesh& mesh) const {
  const auto it = entries_.find(mesh.GetInstanceID());
  return it == entries_.end() ? nullptr : it->second.gpu.get();
}

void MeshCache::EndFrame() {
  // A mesh last used in frame 10 survives frame 130 and goes in frame 131.
  std::erase_if(entries_,
                [this](const auto& item) { return item.second.lastUsedFrame + kKeepFrames < frame_; });
  ++frame_;
}

}  // namespace frontend
