#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Norvane {

class QB_ConstraintsManager;
class QB_SoftBody;

/// Holds the soft body on its own object to a base body by snaps: each snap ties one named node of
/// each body and keeps their distance within a range until it breaks. Once every master snap is
/// broken, all snaps are. Resolves the node names at start and registers with the scene's
/// constraints manager, which enforces the snaps and writes their broken flags back every step.
class QB_SoftBodyConstraint : public engine::Component {
 public:
  enum class SnapType { Node = 0, Edge = 1 };

  /// One tie between a node of the own body and a node of the base body.
  struct Snap {
    SnapType type = SnapType::Node;  ///< stored with the snap, not read by the simulation
    std::string nodeAName;           ///< node set in the own body's truss
    std::string nodeBName;           ///< node set in the base body's truss
    float minLimit = 0.0f;
    float maxLimit = 0.0f;
    float strength = 1.0f;  ///< breaks when |distance - minLimit| x breakForceMultiplier exceeds it
    bool master = false;
    bool isBroken = false;  ///< once true it stays true
    int cachedNodeAIndex = -1;
    int cachedNodeBIndex = -1;
  };

  QB_SoftBodyConstraint();
  ~QB_SoftBodyConstraint() override;

  std::vector<Snap> snaps;
  engine::Ref<QB_SoftBody> baseBody;
  engine::Ref<QB_SoftBody> softBody;  ///< replaced at start by the body on the own object
  engine::Ref<QB_ConstraintsManager> constraintsManager;

  /// Resolves every snap's two node names to local node indices.
  void CacheSnapIndices();
  /// First node of the body's truss node set of that name; -1 when there is none.
  static int GetNodeIndex(const QB_SoftBody* body, std::string_view nodeName);
  /// Breaks every snap once all master snaps (at least one) are broken.
  void CheckMasterSnaps();

  const char* TypeName() const override { return "Norvane::QB_SoftBodyConstraint"; }

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Norvane
