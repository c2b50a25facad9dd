#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class LineRenderer;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Norvane {

class QB_OrbitalCameraController;
class QB_SoftBodyManager;

/// Lets the player pull single truss nodes with the pointer while the skeleton view is shown. A
/// press of mouse button 0 casts a ray from the main camera through the pointer (triggers included,
/// so the nodes' own spheres are hit); on a hit the node nearest the hit point within `grabRadius`
/// is held, and the camera is parked: taken off its orbit rig, placed under the map origin (so it
/// stands still in the world and moves with it when the origin shifts) and its orbit controller
/// disabled. The map origin is the one the scene's `Tarquel::Kelm::MapOriginSource` (the game-scene
/// manager, found by type) offers; without one the camera is parked at the scene root. While held,
/// the node is pulled each frame towards the point under the pointer at the press's depth, closing
/// `grabStrength` of the gap per second of scaled frame time, and a two-point line shows the pull. The
/// release lets go and puts the camera back on its rig.
///
/// Robustness: a press and a release within one frame end as released; a camera is never parked
/// twice (a second press while parked keeps the rig it came from); the held index is checked
/// against the node array every frame and dropped when it no longer lies in it or the array was
/// rebuilt (the bodies' indices may have moved); a release is handled even in a frame without
/// nodes, and disabling the grabber releases.
class QB_SoftBodyGrabber : public engine::Component {
 public:
  QB_SoftBodyGrabber();
  ~QB_SoftBodyGrabber() override;

  // Editor-set.
  /// Owner of the global node array; the scene's manager (`QB_SoftBodyManager::Instance`) when empty.
  engine::Ref<QB_SoftBodyManager> softBodyManager;
  float grabRadius = 0.2f;    ///< a node is grabbable when nearer than this to the ray's hit, metres
  float grabStrength = 5.0f;  ///< fraction of the remaining gap closed per second of frame time
  float maxDistance = 10.0f;  ///< length of the pointer ray, metres
  engine::LayerMask layer = engine::LayerMask::Everything();  ///< layers the pointer ray can hit
  /// The skeleton view's renderer (the one the game-scene manager toggles): grabbing starts only
  /// while it is enabled. When empty, the soft-body manager's skeleton view is asked instead.
  engine::Ref<engine::MeshRenderer> skeletonRenderer;
  engine::Ref<engine::LineRenderer> lineRenderer;  ///< shows the pull from the node to the target

  // State, read by tools and tests.
  /// Global index of the held node, -1 for none.
  int heldNodeIndex() const { return grabbedNodeIndex; }
  /// The parked camera, null while the camera is on its rig.
  engine::Camera* parkedCamera() const { return mainCamera.get(); }
  /// Distance from the camera to the last press's hit point: the depth of the pull target.
  float pullDepth() const { return distance; }

  const char* TypeName() const override { return "Norvane::QB_SoftBodyGrabber"; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  QB_SoftBodyManager* Manager() const;
  bool SkeletonShown(const QB_SoftBodyManager& manager) const;
  void Press(QB_SoftBodyManager& manager);
  void FindNearestNode(const QB_SoftBodyManager& manager, const glm::vec3& hitPoint);
  void ParkCamera(engine::Camera& camera);
  void Pull(QB_SoftBodyManager& manager);
  void Release();
  void LetGoOfNode(const char* reason);

  int grabbedNodeIndex = -1;
  float distance = 0.0f;
  engine::Ref<engine::Camera> mainCamera;       // the camera while it is parked
  engine::Ref<engine::Transform> cameraParent;  // its parent before parking (empty: the scene root)
  glm::vec3 oldCameraPosition{0.0f};            // its local position before parking
  engine::Ref<QB_OrbitalCameraController> parkedController_;  // the controller disabled by the parking
  bool parked_ = false;
  const QB_SoftBodyManager* grabbedManager_ = nullptr;  // identity only; whose array the index is in
  std::uint64_t grabbedRebuild_ = 0;                    // the array's rebuild count at the grab
};

}  // namespace Norvane
