#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "frontend/GpuMesh.h"

namespace frontend {

/// The GPU meshes of the engine meshes being drawn, keyed by the mesh's instance id. `Get` syncs
/// the mesh's changed streams at most once per frame; meshes not drawn for a while, or destroyed,
/// are released by `EndFrame`.
class MeshCache {
 public:
  /// Frames a GPU mesh survives without being drawn.
  static constexpr std::uint64_t kKeepFrames = 120;

  /// The synced GPU mesh for `mesh`.
  GpuMesh& Get(const engine::Mesh& mesh);
  /// Null when the mesh was never drawn (tests read the upload counters through it).
  const GpuMesh* Find(const engine::Mesh& mesh) const;
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::unique_ptr<GpuMesh> gpu;
    std::uint64_t lastSyncedVersion = 0;
    std::uint64_t lastUsedFrame = 0;
  };
  std::unordered_map<int, Entry> entries_;
  std::uint64_t frame_ = 1;
};

}  // namespace frontend
