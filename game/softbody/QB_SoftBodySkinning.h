#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Norvane {

class QB_SoftBodySkinningManager;

/// Marks a visible mesh of a soft body as skinned to the body's nodes. The body's build hands it the
/// node transforms that drive it (`Init`); it then registers its object's mesh filter with the
/// scene's skinning manager, which binds every vertex to its four nearest driving nodes and moves
/// the vertices with them every few frames. Unregisters itself when destroyed.
class QB_SoftBodySkinning : public engine::Component {
 public:
  QB_SoftBodySkinning();
  ~QB_SoftBodySkinning() override;

  /// Names of link sets of the body's truss: both end nodes of every link of these sets drive the
  /// mesh (duplicates kept). Empty: every node of the body drives it.
  std::vector<std::string> skinningLinks;

  /// Registers this object's mesh filter with the skinning manager, driven by `softBodyNodes`
  /// (a transform may appear more than once). Called by the body's build.
  void Init(std::span<engine::Transform* const> softBodyNodes);

  /// The node transforms handed to the last `Init`, in order (for tools and tests).
  const std::vector<engine::Transform*>& drivingNodes() const { return _drivingNodes; }
  /// The manager this mesh registered with (null when gone or never found).
  QB_SoftBodySkinningManager* manager() const { return _manager.get(); }

  const char* TypeName() const override { return "Norvane::QB_SoftBodySkinning"; }

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<QB_SoftBodySkinningManager> _manager;
  std::vector<engine::Transform*> _drivingNodes;
};

}  // namespace Norvane
