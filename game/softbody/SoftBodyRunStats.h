#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RuntimeModule.h"

namespace engine {
class Runtime;
}

namespace Norvane {

class QB_SoftBody;
class QB_SoftBodyManager;

/// What the soft-body engine tells the run report (section "softBodies"): counts of the collision
/// contacts and per-body deformation values of the whole run, and at report time the state of the
/// scene's soft-body manager (bodies, nodes, links, faces, non-finite nodes, rest-length change
/// against the spawn state, fastest node). Per body ("perBody", registration order) it adds the
/// body's shape: its spawn height, the height of its node centroid above its lowest node at spawn
/// ("unloadedCentroidHeight") and now ("restingCentroidHeight"), the drop between the two as a
/// fraction of the height, and the rest-length change of the links that touch each named node set
/// of its truss (so that a scene can compare the side that hit something with the far side).
///
/// The end speed of a node is its movement between the ends of the last two fixed steps over the
/// fixed step. (Its stored displacement, position minus previous position, is not that: a node
/// resting on the ground is pushed up by gravity's pull of every step, so it reads g x dt there.)
/// Without two such steps (a step driven outside the runtime's loop) the stored displacement is
/// used.
/// The first node that turns non-finite is reported in the fixed step it happens: one error line
/// naming the body's object, its truss and the node's local index, and "firstNonFinite" in the
/// section.
/// One per runtime, created by the first manager.
class SoftBodyRunStats final : public engine::RuntimeModule {
 public:
  explicit SoftBodyRunStats(engine::Runtime& runtime);

  /// One penetrating face contact of the collision pass.
  void CountCollision(float impactForce);
  /// One body's mean deformation of a step (counted whether or not anyone listens).
  void CountDeformation(float averageDeformation);

  std::int64_t collisionEvents() const { return collisionEvents_; }
  std::int64_t deformationEvents() const { return deformationEvents_; }

  /// Keeps the node positions at the end of the last two fixed steps, for the end speed.
  void AfterFixedUpdate() override;

  /// Fills the report section from the counters and the current manager.
  void Write(nlohmann::json& section) const;

  /// The "perBody" entry of one registered body.
  static nlohmann::json DescribeBody(const QB_SoftBody& body, const QB_SoftBodyManager& manager);

 private:
  struct NonFiniteNode {
    std::int64_t fixedStep = 0;
    std::string body;
    std::string truss;
    int node = 0;
  };
  void ReportNonFinite(const QB_SoftBodyManager& manager, std::size_t globalNode);

  std::optional<NonFiniteNode> firstNonFinite_;
  std::int64_t collisionEvents_ = 0;
  float maxImpact_ = 0.0f;
  std::int64_t deformationEvents_ = 0;
  float maxAverageDeformation_ = 0.0f;
  // Node positions at the end of the last fixed step and of the one before (empty until two
  // steps of the same arrays were seen).
  std::vector<glm::vec3> lastEnd_;
  std::vector<glm::vec3> previousEnd_;
  std::uint64_t lastRebuild_ = 0;
  const QB_SoftBodyManager* lastManager_ = nullptr;
};

}  // namespace Norvane
