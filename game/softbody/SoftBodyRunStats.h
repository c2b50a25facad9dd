#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/RuntimeModule.h"

namespace engine {
class Runtime;
}

namespace Norvane {

/// What the soft-body engine tells the run report (section "softBodies"): counts of the collision
/// contacts and per-body deformation values of the whole run, and at report time the state of the
/// scene's soft-body manager (bodies, nodes, links, faces, non-finite nodes, rest-length change
/// against the spawn state, fastest node). One per runtime, created by the first manager.
class SoftBodyRunStats final : public engine::RuntimeModule {
 public:
  explicit SoftBodyRunStats(engine::Runtime& runtime);

  /// One penetrating face contact of the collision pass.
  void CountCollision(float impactForce);
  /// One body's mean deformation of a step (counted whether or not anyone listens).
  void CountDeformation(float averageDeformation);

  std::int64_t collisionEvents() const { return collisionEvents_; }
  std::int64_t deformationEvents() const { return deformationEvents_; }

  /// Fills the report section from the counters and the current manager.
  void Write(nlohmann::json& section) const;

 private:
  std::int64_t collisionEvents_ = 0;
  float maxImpact_ = 0.0f;
  std::int64_t deformationEvents_ = 0;
  float maxAverageDeformation_ = 0.0f;
};

}  // namespace Norvane
