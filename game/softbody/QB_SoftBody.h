#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/SoftBodyLink.h"
#include "game/softbody/SoftBodyNode.h"
#include "game/softbody/SoftBodyTriangle.h"

namespace engine {
class Transform;
}

namespace Norvane {

class QB_SoftBodyManager;
class QB_SoftBodySkinning;

/// Turns one scene object into a deformable object. At creation it builds, from its truss, one child
/// transform per node (named "0", "1", ... and carrying a trigger sphere) and the spawn lists of
/// nodes, links and collision faces, then registers with the scene's soft-body manager, which
/// simulates all bodies together on its global arrays. After every step the manager calls
/// `UpdateTransforms`, which moves the node transforms onto the simulated nodes and places the body
/// at their centroid, oriented by a frame built from the nodes.
class QB_SoftBody : public engine::Component {
 public:
  QB_SoftBody();
  ~QB_SoftBody() override;

  // Editor-set configuration.
  std::vector<engine::Ref<QB_SoftBodySkinning>> meshes;  ///< render meshes that follow the nodes
  std::shared_ptr<OvTruss> truss;
  /// Node transforms, index = local node index (filled by the build).
  std::vector<engine::Ref<engine::Transform>> nodeBinds;
  float stiffnessModifier = 2.0f;  ///< multiplies every truss link stiffness
  bool useNodeSets = true;         ///< per-node-set frames for the node transforms' rotations

  // Spawn state, in local index order; never changed after the build.
  std::vector<SoftBodyNode> Nodes;
  std::vector<SoftBodyLink> Links;
  std::vector<SoftBodyTriangle> Triangles;

  // Where this body's blocks start in the manager's global arrays (set on every rebuild).
  int startNodeIndex = 0;
  int startLinkIndex = 0;
  int startTriangleIndex = 0;

  /// Raised by the collision pass for every penetrating contact of one of this body's faces:
  /// (impact strength, face centre).
  engine::Event<float, glm::vec3> OnCollision;
  /// Raised at most once per step with the mean absolute deviation of the body's deviating links.
  engine::Event<float> OnDeformation;

  int nodeBindsLayer = 3;                     ///< scene layer of every node object
  std::vector<std::string> selectedNodeSets;  ///< node sets whose nodes get their own frame

  /// Moves the node transforms onto the manager's nodes, then places this body's transform at their
  /// centroid with the global frame. Called by the manager once per physics step.
  void UpdateTransforms();
  /// The first half of UpdateTransforms, safe on a worker thread while no other thread touches this
  /// body: poses every node transform (unstamped) and works out the body's own pose. False when the
  /// node transforms are not all children of this one (UpdateTransforms then poses them one by one).
  bool PoseNodeTransforms();
  /// The second half, on the main thread: places the body, which stamps it and its node transforms.
  void PlaceBody();
  /// The second half with a change stamp taken on the main thread beforehand: safe on the worker
  /// that posed the nodes.
  void PlaceBody(std::uint64_t stamp);

  /// The local node indices of the truss's first node set of that name, or null.
  const std::vector<int>* GetNodeSet(std::string_view nodeName) const;

  // Deformation tracking, driven by the manager's deformation pass.
  void ResetDeformationTracking();
  /// Adds a pass's deviating links: the sum of their deviations' magnitudes and their number.
  void AccumulateDeformation(float magnitudeSum, int links);
  /// Raises OnDeformation(total / count) when at least one link deviated and someone listens.
  void FinalizeDeformation();
  /// Raises OnCollision when someone listens.
  void HandleCollision(float impactForce, const glm::vec3& contactPoint);

  float totalDeformation() const { return totalDeformation_; }
  int deformedLinksCount() const { return deformedLinksCount_; }

  /// The manager this body registered with (null when gone or never found).
  QB_SoftBodyManager* manager() const { return manager_.get(); }
  /// The nodes of the selected node sets and their orientation partners; null until the build has
  /// initialised the node sets (never with `useNodeSets` off).
  const std::set<int>* nodeSetsLookup() const { return nodeSetsLookup_ ? &*nodeSetsLookup_ : nullptr; }
  const std::map<int, int>* nodeSetToSecondNode() const {
    return nodeSetToSecondNode_ ? &*nodeSetToSecondNode_ : nullptr;
  }

  /// Frame from a centroid, a node and its base: forward towards the centroid, up in the plane of
  /// the three points.
  static glm::quat BuildFrame(const glm::vec3& centroid, const glm::vec3& node, const glm::vec3& base);

  const char* TypeName() const override { return "Norvane::QB_SoftBody"; }

 protected:
  /// The build: node transforms, spawn lists, skinned meshes, registration, node colliders.
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Empty when the truss is usable, otherwise the first reason it is not.
  std::string CheckTruss() const;
  void CreateNodeTransforms();
  void InitializeNodeSets();
  void BindSkinnedMeshes();
  void AddNodeColliders();

  glm::vec3 NodeBindPosition(int index) const;
  glm::vec3 CalculateCentroid() const;
  glm::quat CalculateGlobalRotation(const glm::vec3& centroid) const;
  glm::quat CalculateNodeSetRotation(int index1, int index2, const glm::vec3& centroid) const;
  void UpdateBinds(const glm::vec3& centroid);
  /// UpdateTransforms through each node transform's world setters (node objects moved elsewhere).
  void UpdateTransformsOneByOne();

  engine::Ref<QB_SoftBodyManager> manager_;
  float totalDeformation_ = 0.0f;
  int deformedLinksCount_ = 0;
  std::optional<std::set<int>> nodeSetsLookup_;
  std::optional<std::map<int, int>> nodeSetToSecondNode_;
  // Per node: the partner of its node-set frame, or -1 for the global frame (from the two above).
  std::vector<int> framePartner_;
  // Scratch of UpdateTransforms, per node transform (kept to allocate nothing per step).
  std::vector<engine::Transform*> bindScratch_;
  std::vector<glm::vec3> localScratch_;
  std::vector<glm::vec3> worldScratch_;
  glm::vec3 posedCentroid_{0.0f};  // the body pose PoseNodeTransforms worked out
  glm::quat posedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Norvane
