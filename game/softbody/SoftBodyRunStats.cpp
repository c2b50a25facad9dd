#include "game/softbody/SoftBodyRunStats.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"

namespace Norvane {

namespace {

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

SoftBodyRunStats::SoftBodyRunStats(engine::Runtime& runtime) {
  runtime.AddReportContributor("softBodies", [this](nlohmann::json& section) { Write(section); });
}

void SoftBodyRunStats::CountCollision(float impactForce) {
  ++collisionEvents_;
  maxImpact_ = std::max(maxImpact_, impactForce);
}

void SoftBodyRunStats::CountDeformation(float averageDeformation) {
  ++deformationEvents_;
  maxAverageDeformation_ = std::max(maxAverageDeformation_, averageDeformation);
}

void SoftBodyRunStats::Write(nlohmann::json& section) const {
  int bodies = 0;
  std::size_t nodeCount = 0;
  std::size_t linkCount = 0;
  std::size_t faceCount = 0;
  std::int64_t nonFinite = 0;
  float maxSpeed = 0.0f;
  double restChangeSum = 0.0;
  float restChangeMax = 0.0f;
  if (const QB_SoftBodyManager* manager = QB_SoftBodyManager::Instance()) {
    bodies = manager->softBodiesCount();
    nodeCount = manager->nodes.size();
    linkCount = manager->links().size();
    faceCount = manager->triangles().size();
    const float dt = engine::Time::FixedDeltaTime();
    for (const SoftBodyNode& node : manager->nodes) {
      if (!IsFinite(node.position) || !IsFinite(node.prevPosition)) {
        ++nonFinite;
        continue;
      }
      maxSpeed = std::max(maxSpeed, glm::length(node.position - node.prevPosition) / dt);
    }
    for (const auto& ref : manager->softBodies()) {
      const QB_SoftBody* body = ref.get();
      if (!body) continue;
      for (std::size_t i = 0; i < body->Links.size(); ++i) {
        const std::size_t global = static_cast<std::size_t>(body->startLinkIndex) + i;
        if (global >= manager->links().size()) break;
        const float change = std::abs(manager->links()[global].restLength - body->Links[i].restLength);
        restChangeSum += change;
        restChangeMax = std::max(restChangeMax, change);
      }
    }
  }
  section["bodies"] = bodies;
  section["nodes"] = nodeCount;
  section["links"] = linkCount;
  section["faces"] = faceCount;
  section["nonFiniteNodes"] = nonFinite;
  section["collisionEvents"] = collisionEvents_;
  section["maxImpact"] = maxImpact_;
  section["deformationEvents"] = deformationEvents_;
  section["maxAverageDeformation"] = maxAverageDeformation_;
  section["restLengthChange"] = {
      {"max", restChangeMax}, {"mean", linkCount > 0 ? restChangeSum / static_cast<double>(linkCount) : 0.0}};
  section["maxNodeSpeedAtEnd"] = maxSpeed;
}

}  // namespace Norvane
