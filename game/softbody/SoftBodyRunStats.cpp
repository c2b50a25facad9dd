/*
 * Collects soft-body figures during a run and writes them as a report section. The counters grow
 * as the Count methods are called, and AfterFixedUpdate keeps two snapshots of the node positions
 * and looks for the first non-finite node. The constructor registers Write, which joins those
 * stored figures with the manager's arrays as they stand at report time. Write trusts the
 * snapshots just when manager, rebuild count and array sizes still match, and it calls
 * DescribeBody for the shape and link figures of each body.
 */
#include "game/softbody/SoftBodyRunStats.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"

namespace Norvane {

namespace {

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Lowest and highest height of a run of nodes along `up`, and their mean position (finite
/// nodes only).
struct NodeExtent {
  float lowest = 0.0f;
  float highest = 0.0f;
  glm::vec3 centroid{0.0f};
  bool valid = false;
};

// Heights are dot products with `up`, so `up` must have unit length for them to be metres. With no
// finite node the result keeps valid = false and its zeros mean nothing.
NodeExtent Extent(std::span<const SoftBodyNode> nodes, const glm::vec3& up) {
  NodeExtent e;
  glm::dvec3 sum(0.0);
  std::size_t count = 0;
  for (const SoftBodyNode& node : nodes) {
    if (!IsFinite(node.position)) continue;
    const float h = glm::dot(node.position, up);
    // The first finite node seeds both limits; starting from 0 would give a highest of 0 for
    // heights -2 and -1.
    e.lowest = count == 0 ? h : std::min(e.lowest, h);
    e.highest = count == 0 ? h : std::max(e.highest, h);
    sum += glm::dvec3(node.position);
    ++count;
  }
  if (count == 0) return e;
  e.centroid = glm::vec3(sum / static_cast<double>(count));
  e.valid = true;
  return e;
}

/// How the body has turned as a whole since spawn: the rotation part of the covariance of its
/// current node cloud with its spawn cloud (polar decomposition by Higham's iteration), so that a
/// dent here and there does not tilt it. Identity for a flat or degenerate cloud.
glm::mat3 BodyRotation(std::span<const SoftBodyNode> spawn, std::span<const SoftBodyNode> now,
                       const glm::vec3& spawnCentroid, const glm::vec3& nowCentroid) {
  // For a pure turn R each current offset is R times its spawn offset, so the sum is R times a
  // symmetric matrix, and the polar decomposition gives R back. Nodes are paired by index, so both
  // spans must list them in the same order.
  glm::dmat3 a(0.0);
  for (std::size_t i = 0; i < spawn.size() && i < now.size(); ++i) {
    if (!IsFinite(spawn[i].position) || !IsFinite(now[i].position)) continue;
    a += glm::outerProduct(glm::dvec3(now[i].position - nowCentroid),
                           glm::dvec3(spawn[i].position - spawnCentroid));
  }
  double norm = 0.0;
  for (int c = 0; c < 3; ++c) norm += glm::dot(a[c], a[c]);
  // Written as a negation so that a NaN norm also ends here, as does a cloud shrunk to one point.
  if (!(norm > 0.0) || !std::isfinite(norm)) return glm::mat3(1.0f);
  // The squared entries of a rotation sum to 3, so this brings the matrix to that size before
  // iterating; a norm of 12 divides it by 2.
  glm::dmat3 r = a / std::sqrt(norm / 3.0);
  for (int k = 0; k < 50; ++k) {
    const double det = glm::determinant(r);
    // A flat cloud gives a singular matrix, which has no usable inverse for the next line.
    if (!(std::abs(det) > 1e-9)) return glm::mat3(1.0f);
    // A rotation equals its own inverse transpose, so it is left unchanged. Any stretch is drawn
    // towards 1: a factor of 2 becomes (2 + 0.5) / 2 = 1.25, then 1.025.
    const glm::dmat3 next = 0.5 * (r + glm::transpose(glm::inverse(r)));
    double change = 0.0;
    for (int c = 0; c < 3; ++c) change = std::max(change, glm::length(next[c] - r[c]));
    r = next;
    if (change < 1e-9) break;
  }
  // A negative determinant means a mirrored cloud, which no turn can produce.
  if (glm::determinant(r) < 0.0) return glm::mat3(1.0f);
  return glm::mat3(r);
}

}  // namespace

SoftBodyRunStats::SoftBodyRunStats(engine::Runtime& runtime) {
  // The callback holds a plain `this`, so this object must stay alive for as long as the runtime
  // may call it.
  runtime.AddReportContributor("softBodies", [this](nlohmann::json& section) { Write(section); });
}

void SoftBodyRunStats::CountCollision(float impactForce) {
  ++collisionEvents_;
  // The maximum starts at 0, so a run without contacts reports 0.
  maxImpact_ = std::max(maxImpact_, impactForce);
}

void SoftBodyRunStats::CountDeformation(float averageDeformation) {
  ++deformationEvents_;
  maxAverageDeformation_ = std::max(maxAverageDeformation_, averageDeformation);
}

void SoftBodyRunStats::AfterFixedUpdate() {
  const QB_SoftBodyManager* manager = QB_SoftBodyManager::Instance();
  // With no nodes the history is dropped, so a later manager starts with fresh snapshots.
  if (!manager || manager->nodes.empty()) {
    lastEnd_.clear();
    previousEnd_.clear();
    lastManager_ = nullptr;
    return;
  }
  // A rebuild may give an index to another node even when the array size stays equal, hence the
  // rebuild count in the test.
  const bool same = manager == lastManager_ && manager->rebuildCount() == lastRebuild_ &&
                    lastEnd_.size() == manager->nodes.size();
  lastManager_ = manager;
  lastRebuild_ = manager->rebuildCount();
  if (same) {
    // Swapping turns the last snapshot into the previous one and reuses the older buffer, which is
    // overwritten below.
    std::swap(lastEnd_, previousEnd_);
  } else {
    // Left empty, this tells Write that no pair of comparable steps exists yet.
    previousEnd_.clear();
  }
  lastEnd_.resize(manager->nodes.size());
  // The array size stands for "none found"; the loop goes on after a hit because the snapshot must
  // still be completed.
  std::size_t firstBad = manager->nodes.size();
  for (std::size_t i = 0; i < manager->nodes.size(); ++i) {
    const glm::vec3 p = manager->nodes[i].position;
    lastEnd_[i] = p;
    if (firstBad == manager->nodes.size() && !(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))) {
      firstBad = i;
    }
  }
  // Once set, firstNonFinite_ is never cleared here, so one error is logged per run however far
  // the bad values spread.
  if (firstBad < manager->nodes.size() && !firstNonFinite_) ReportNonFinite(*manager, firstBad);
}

void SoftBodyRunStats::ReportNonFinite(const QB_SoftBodyManager& manager, std::size_t globalNode) {
  NonFiniteNode found;
  found.fixedStep = engine::Runtime::Current().time().fixedStepCount;
  // The global index stays in place if no body's range holds the node.
  found.node = static_cast<int>(globalNode);
  for (const auto& body : manager.softBodies()) {
    if (!body) continue;
    // A body owns a contiguous run of the global array: with a start of 40 and 30 nodes, global
    // node 52 is its local node 12.
    const int local = static_cast<int>(globalNode) - body->startNodeIndex;
    if (local < 0 || local >= static_cast<int>(body->Nodes.size())) continue;
    found.body = body->gameObject().name();
    found.truss = body->truss ? body->truss->name() : std::string();
    found.node = local;
    break;
  }
  engine::Log::Error("Soft body \"{}\" (truss \"{}\"): node {} became non-finite in fixed step {}", found.body,
                     found.truss, found.node, found.fixedStep);
  firstNonFinite_ = std::move(found);
}

void SoftBodyRunStats::Write(nlohmann::json& section) const {
  int bodies = 0;
  std::size_t nodeCount = 0;
  std::size_t linkCount = 0;
  std::size_t faceCount = 0;
  std::int64_t nonFinite = 0;
  float maxSpeed = 0.0f;
  std::vector<float> nodeSpeeds;  // per node of the array, for the bodies' own figures
  double restChangeSum = 0.0;
  float restChangeMax = 0.0f;
  if (const QB_SoftBodyManager* manager = QB_SoftBodyManager::Instance()) {
    bodies = manager->softBodiesCount();
    nodeCount = manager->nodes.size();
    linkCount = manager->links().size();
    faceCount = manager->triangles().size();
    const float dt = engine::Time::FixedDeltaTime();
    // The same conditions as in AfterFixedUpdate, tested again because the manager may have
    // changed since the last step.
    const bool stepEnds = manager == lastManager_ && manager->rebuildCount() == lastRebuild_ &&
                          previousEnd_.size() == manager->nodes.size() &&
                          lastEnd_.size() == manager->nodes.size();
    nodeSpeeds.assign(manager->nodes.size(), 0.0f);
    for (std::size_t i = 0; i < manager->nodes.size(); ++i) {
      const SoftBodyNode& node = manager->nodes[i];
      // Such a node is counted but keeps speed 0, so it cannot spoil the maximum.
      if (!IsFinite(node.position) || !IsFinite(node.prevPosition)) {
        ++nonFinite;
        continue;
      }
      // Either way this is one step's movement: 0.2 m in a step of 0.02 s gives 10 m/s.
      const glm::vec3 moved = stepEnds ? lastEnd_[i] - previousEnd_[i] : node.position - node.prevPosition;
      // The snapshots can hold non-finite values even when the node's present position is finite.
      if (IsFinite(moved)) {
        nodeSpeeds[i] = glm::length(moved) / dt;
        maxSpeed = std::max(maxSpeed, nodeSpeeds[i]);
      }
    }
    for (const auto& ref : manager->softBodies()) {
      const QB_SoftBody* body = ref.get();
      if (!body) continue;
      for (std::size_t i = 0; i < body->Links.size(); ++i) {
        // Link i of the body's spawn list matches entry startLinkIndex + i of the global array, so
        // the two rest lengths belong to one link.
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
  if (firstNonFinite_) {
    section["firstNonFinite"] = {{"fixedStep", firstNonFinite_->fixedStep},
                                 {"body", firstNonFinite_->body},
                                 {"truss", firstNonFinite_->truss},
                                 {"node", firstNonFinite_->node}};
  }
  section["collisionEvents"] = collisionEvents_;
  section["maxImpact"] = maxImpact_;
  section["deformationEvents"] = deformationEvents_;
  section["maxAverageDeformation"] = maxAverageDeformation_;
  // The mean is taken over the whole global link array, including links that did not change.
  section["restLengthChange"] = {
      {"max", restChangeMax}, {"mean", linkCount > 0 ? restChangeSum / static_cast<double>(linkCount) : 0.0}};
  section["maxNodeSpeedAtEnd"] = maxSpeed;

  nlohmann::json perBody = nlohmann::json::array();
  float maxDropFraction = 0.0f;
  if (const QB_SoftBodyManager* manager = QB_SoftBodyManager::Instance()) {
    for (const auto& ref : manager->softBodies()) {
      if (const QB_SoftBody* body = ref.get()) {
        // DescribeBody is static and has no access to the speeds, so that figure is added to its
        // entry here.
        nlohmann::json entry = DescribeBody(*body, *manager);
        // The body's own fastest node at the end (a body at rest beside a moving one).
        const std::size_t begin = std::min(static_cast<std::size_t>(std::max(body->startNodeIndex, 0)), nodeSpeeds.size());
        // Both ends are clamped to the speed array, and an empty range gives 0 because max_element
        // would return an end iterator that must not be read.
        const std::size_t end = std::min(begin + body->Nodes.size(), nodeSpeeds.size());
        entry["maxNodeSpeedAtEnd"] =
            begin < end ? *std::max_element(nodeSpeeds.begin() + static_cast<std::ptrdiff_t>(begin),
                                            nodeSpeeds.begin() + static_cast<std::ptrdiff_t>(end))
                        : 0.0f;
        // The key is missing when the body could not be measured. A body whose centroid rose has a
        // negative fraction and leaves the maximum at 0 or above.
        if (entry.contains("centroidDropFraction"))
          maxDropFraction = std::max(maxDropFraction, entry["centroidDropFraction"].get<float>());
        perBody.push_back(std::move(entry));
      }
    }
  }
  section["perBody"] = std::move(perBody);
  section["maxCentroidDropFraction"] = maxDropFraction;
}

nlohmann::json SoftBodyRunStats::DescribeBody(const QB_SoftBody& body, const QB_SoftBodyManager& manager) {
  nlohmann::json entry;
  entry["name"] = body.gameObject().name();
  const std::size_t start = static_cast<std::size_t>(body.startNodeIndex);
  const std::size_t count = body.Nodes.size();
  // A body without nodes, or whose range runs past the array, yields an entry with just its name.
  if (count == 0 || start + count > manager.nodes.size()) return entry;

  // Heights along the body's own up axis: at spawn the truss stands upright (+y); now its up is
  // turned with the body, so a car resting tilted against something is measured the same way.
  const std::span<const SoftBodyNode> current =
      std::span<const SoftBodyNode>(manager.nodes).subspan(start, count);
  const NodeExtent spawn = Extent(body.Nodes, glm::vec3(0, 1, 0));
  // Measured along +y just to get the centroid, which does not depend on the axis; the heights are
  // taken again below once the turned up axis is known.
  const NodeExtent centre = Extent(current, glm::vec3(0, 1, 0));
  if (spawn.valid && centre.valid) {
    const glm::vec3 up =
        BodyRotation(body.Nodes, current, spawn.centroid, centre.centroid) * glm::vec3(0, 1, 0);
    const NodeExtent now = Extent(current, up);
    const float height = spawn.highest - spawn.lowest;
    const float unloaded = spawn.centroid.y - spawn.lowest;
    // The dot product is linear, so the centroid's height along `up` is also the mean height of
    // the finite nodes.
    const float resting = glm::dot(now.centroid, up) - now.lowest;
    entry["height"] = height;
    entry["unloadedCentroidHeight"] = unloaded;
    entry["restingCentroidHeight"] = resting;
    // A height of 1.5 with the centroid sinking from 0.6 to 0.45 gives 0.15 / 1.5 = 0.1; the test
    // avoids dividing by zero for a flat body.
    entry["centroidDropFraction"] = height > 0.0f ? (unloaded - resting) / height : 0.0f;
    entry["centroid"] = {now.centroid.x, now.centroid.y, now.centroid.z};
    entry["up"] = {up.x, up.y, up.z};
  }

  // Rest-length change of the links touching each named node set of the truss.
  nlohmann::json bySet = nlohmann::json::object();
  const std::vector<SoftBodyLink>& links = manager.links();
  const std::size_t linkStart = static_cast<std::size_t>(body.startLinkIndex);
  if (body.truss && linkStart + body.Links.size() <= links.size()) {
    // One flag per local node makes each link test a plain lookup; the buffer is cleared and
    // reused for each set.
    std::vector<char> inSet(count, 0);
    for (const OvTruss::NamedSet& set : body.truss->nodesSet) {
      if (bySet.contains(set.name)) continue;  // the first set of a name, as FindNodeSet reads it
      std::fill(inSet.begin(), inSet.end(), 0);
      for (const int node : set.indices) {
        if (node >= 0 && static_cast<std::size_t>(node) < count) inSet[static_cast<std::size_t>(node)] = 1;
      }
      double sum = 0.0;
      float max = 0.0f;
      int touching = 0;
      for (std::size_t i = 0; i < body.Links.size(); ++i) {
        const SoftBodyLink& spawnLink = body.Links[i];
        const auto a = static_cast<std::size_t>(spawnLink.nodeA);
        const auto b = static_cast<std::size_t>(spawnLink.nodeB);
        // One end in the set is enough, and a link with both ends in it still counts once. A
        // negative index becomes huge in the cast and fails the range test.
        if (!((a < count && inSet[a]) || (b < count && inSet[b]))) continue;
        const float change = std::abs(links[linkStart + i].restLength - spawnLink.restLength);
        sum += change;
        max = std::max(max, change);
        ++touching;
      }
      // The mean covers just the touching links, unlike the section's overall mean; a set that
      // touches none reports 0.
      bySet[set.name] = {{"links", touching},
                         {"max", max},
                         {"mean", touching > 0 ? sum / static_cast<double>(touching) : 0.0}};
    }
  }
  entry["restLengthChangeByNodeSet"] = std::move(bySet);
  return entry;
}

}  // namespace Norvane
