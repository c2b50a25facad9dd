#pragma once

#include "engine/core/World.h"

namespace engine {

/// Holds a world's creation batch open for its lifetime (Awake and OnEnable of what is created
/// meanwhile run when the outermost batch closes), also when building stops early.
class CreationBatch {
 public:
  explicit CreationBatch(World& world) : world_(world) { world_.BeginCreationBatch(); }
  ~CreationBatch() { world_.EndCreationBatch(); }
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;

 private:
  World& world_;
};

}  // namespace engine
