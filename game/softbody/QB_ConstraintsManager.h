#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/softbody/SoftBodyNode.h"

namespace Norvane {

class QB_SoftBodyConstraint;
class QB_SoftBodyManager;

/// The scene singleton that advances every node of every soft body by one position-Verlet step under
/// constant gravity and then enforces the snap constraints that hold bodies to their base bodies.
/// It integrates each body's block of the soft-body manager's node array (through a per-step copy,
/// on the worker team when the bodies are large and run as jobs), then checks and applies the snaps.
class QB_ConstraintsManager : public engine::Component {
 public:
  /// One snap as the jobs see it (global node indices, -1 for unresolved).
  struct SnapData {
    int nodeAIndex = -1;
    int nodeBIndex = -1;
    float minLimit = 0.0f;
    float maxLimit = 0.0f;
    float strength = 0.0f;
    bool isBroken = false;
  };

  /// Position-Verlet step of nodes [begin, end): read copy in, write array out.
  struct ProcessNodesJob {
    float deltaTimeSq = 0.0f;
    glm::vec3 gravity{0.0f};
    std::span<const SoftBodyNode> allNodesReadOnly;
    std::span<SoftBodyNode> allNodesWrite;
    void Execute(int begin, int end) const;
  };

  /// Marks snaps [begin, end) broken when unresolved or stretched past their strength.
  struct CheckBreaksJob {
    std::span<const SoftBodyNode> allNodes;
    std::span<SnapData> snapData;
    float breakForceMultiplier = 0.0f;
    void Execute(int begin, int end) const;
  };

  /// Pulls the two nodes of every unbroken snap into its distance range, one snap after another in
  /// ascending order (snaps may share nodes).
  struct ApplyConstraintsJob {
    std::span<SoftBodyNode> allNodes;
    std::span<const SnapData> snapData;
    void Execute() const;
  };

  /// Mean nodes per body from which bodies that run as jobs integrate on their own threads.
  static constexpr std::size_t kPerBodyNodes = 256;
  static constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

  QB_ConstraintsManager();
  ~QB_ConstraintsManager() override;

  /// The cached manager while it exists, else the first active one found (cached).
  static QB_ConstraintsManager* Instance();

  float breakForceMultiplier = 10000.0f;  ///< scales a snap's distance error before the strength test

  void RegisterConstraint(QB_SoftBodyConstraint& constraint);
  void UnregisterConstraint(QB_SoftBodyConstraint& constraint);

  /// One integration and constraint step of the fixed time step.
  void UpdateStep();
  /// One integration and constraint step of `deltaTime` seconds.
  void UpdateStep(float deltaTime);

  /// Subtracts `offset` from the position and previous position of every node.
  void ApplyMapOriginOffset(const glm::vec3& offset);

  const std::vector<engine::Ref<QB_SoftBodyConstraint>>& constraints() const { return constraints_; }
  const std::vector<SnapData>& snapDataList() const { return snapDataList_; }
  const std::vector<SnapData>& snapDataJobArray() const { return snapDataJobArray_; }
  bool constraintsDirty() const { return constraintsDirty_; }
  QB_SoftBodyManager* softBodyManager() const { return softBodyManager_.get(); }

  const char* TypeName() const override { return "Norvane::QB_ConstraintsManager"; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Rebuilds the snap list when registrations changed or the soft-body arrays were rebuilt.
  void UpdateSnapData();
  void PruneDestroyedConstraints();

  static engine::Ref<QB_ConstraintsManager> _instance;

  std::vector<engine::Ref<QB_SoftBodyConstraint>> constraints_;
  std::vector<SnapData> snapDataList_;
  std::vector<SnapData> snapDataJobArray_;
  std::vector<SoftBodyNode> allNodesReadOnly_;  // per-step copies, reused
  std::vector<SoftBodyNode> allNodesWrite_;
  engine::Ref<QB_SoftBodyManager> softBodyManager_;
  bool constraintsDirty_ = true;
  std::uint64_t snapDataRebuild_ = 0;  // the soft-body manager's rebuild count the list was built at
};

}  // namespace Norvane
