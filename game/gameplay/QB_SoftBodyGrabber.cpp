/*
 * Lets the mouse drag a soft-body node. A press casts a ray into the scene, picks the node nearest
 * to the hit and parks the camera under the map origin with its orbit controller off. While the
 * button is held, each Update pulls the node towards the pointer; the release puts the camera
 * back. The grabbed node and the parked camera are separate states: a node can be let go early
 * while the camera stays parked until Release.
 */
#include "game/gameplay/QB_SoftBodyGrabber.h"

#include <cstddef>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/vehicle/QB_OrbitalCameraController.h"
#include "game/vehicle/Torvix.h"

namespace Norvane {

QB_SoftBodyGrabber::QB_SoftBodyGrabber() = default;
QB_SoftBodyGrabber::~QB_SoftBodyGrabber() = default;

// The manager set on the component wins over the singleton. It is looked up every frame, so Pull
// has to check that it is still the one grabbed from.
QB_SoftBodyManager* QB_SoftBodyGrabber::Manager() const {
  if (QB_SoftBodyManager* manager = softBodyManager.get()) return manager;
  return QB_SoftBodyManager::Instance();
}

// An assigned renderer decides alone; the manager's own skeleton is asked only without one.
bool QB_SoftBodyGrabber::SkeletonShown(const QB_SoftBodyManager& manager) const {
  if (const engine::MeshRenderer* renderer = skeletonRenderer.get()) return renderer->enabled();
  return manager.skeleton().IsShown();
}

void QB_SoftBodyGrabber::Update() {
  QB_SoftBodyManager* manager = Manager();
  const bool hasNodes = manager != nullptr && !manager->nodes.empty();
  const bool pressed = engine::Input::GetMouseButtonDown(0);
  const bool released = engine::Input::GetMouseButtonUp(0);
  // Both edges in one frame: held now means the button came up and went down again (an earlier hold
  // ends, a new one starts); not held means a short click that is already over.
  const bool heldNow = engine::Input::GetMouseButton(0);

  if (released && heldNow) Release();
  if (pressed && hasNodes) Press(*manager);
  if (released && !heldNow) Release();

  // Covers both no press and a press that found no node in reach.
  if (grabbedNodeIndex == -1) return;
  if (!hasNodes) {
    LetGoOfNode("the node array is gone");
    return;
  }
  Pull(*manager);
}

void QB_SoftBodyGrabber::OnDisable() {
  // Disabling in the middle of a drag would otherwise leave the camera parked and its controller
  // off.
  Release();
}

void QB_SoftBodyGrabber::Press(QB_SoftBodyManager& manager) {
  if (!SkeletonShown(manager)) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, maxDistance, layer, engine::QueryTriggerInteraction::Collide))
    return;
  // Kept as the depth at which Pull places the pointer in the world for the rest of the drag.
  distance = hit.distance;
  FindNearestNode(manager, hit.point);
  // Runs even when no node was near enough: a hit alone parks the camera until the release.
  ParkCamera(*camera);
}

// Compares squared distances, which saves the square root. With a radius of 0.5 the limit is 0.25,
// so of nodes 0.3 and 0.4 away (0.09 and 0.16) the first is taken. On a tie the lower index stays,
// and a node exactly on the radius is not taken.
void QB_SoftBodyGrabber::FindNearestNode(const QB_SoftBodyManager& manager, const glm::vec3& hitPoint) {
  grabbedNodeIndex = -1;
  float best = std::numeric_limits<float>::max();
  const float radiusSquared = grabRadius * grabRadius;
  const std::vector<SoftBodyNode>& nodes = manager.nodes;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const glm::vec3 d = nodes[i].position - hitPoint;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared < radiusSquared && squared < best) {
      grabbedNodeIndex = static_cast<int>(i);
      best = squared;
    }
  }
  // An index means something only in the array it was found in, so the manager and its rebuild
  // count are kept for Pull to compare.
  grabbedManager_ = &manager;
  grabbedRebuild_ = manager.rebuildCount();
}

void QB_SoftBodyGrabber::ParkCamera(engine::Camera& camera) {
  // Parked already (a press without a release in between): the camera keeps the rig it came from.
  if (parked_) return;
  engine::Transform& cameraTransform = camera.transform();
  mainCamera = camera;
  // Parent and local position must be read before SetParent below changes them.
  cameraParent = cameraTransform.parent();
  oldCameraPosition = cameraTransform.localPosition();
  const auto* source = engine::FindObjectOfType<Tarquel::Kelm::MapOriginSource>();
  engine::Transform* origin = source ? source->MapOriginTransform() : nullptr;
  if (!origin) {
    engine::Log::Warning("Node grabber \"{}\": no map origin; the camera is parked at the scene root",
                         gameObject().name());
  }
  cameraTransform.SetParent(origin, true);
  parkedController_ = camera.gameObject().GetComponent<QB_OrbitalCameraController>();
  if (QB_OrbitalCameraController* controller = parkedController_.get()) controller->SetEnabled(false);
  if (engine::LineRenderer* line = lineRenderer.get()) {
    // Pull writes points 0 and 1, so the line needs two.
    if (line->positionCount() != 2) line->SetPositionCount(2);
    line->SetEnabled(true);
  }
  parked_ = true;
}

void QB_SoftBodyGrabber::Pull(QB_SoftBodyManager& manager) {
  // After a rebuild the same index may name another node, so the drag ends instead of pulling the
  // wrong one.
  if (&manager != grabbedManager_ || manager.rebuildCount() != grabbedRebuild_) {
    LetGoOfNode("the node array was rebuilt");
    return;
  }
  if (grabbedNodeIndex < 0 || static_cast<std::size_t>(grabbedNodeIndex) >= manager.nodes.size()) {
    LetGoOfNode("the node index lies outside the node array");
    return;
  }
  engine::Camera* camera = mainCamera.get();
  if (!camera) {
    LetGoOfNode("the camera is gone");
    return;
  }
  const glm::vec3 pointer = engine::Input::mousePosition();
  const glm::vec3 target = camera->ScreenToWorldPoint(glm::vec3(pointer.x, pointer.y, distance));
  const glm::vec3 p = manager.nodes[static_cast<std::size_t>(grabbedNodeIndex)].position;
  // Moves the node by a share of the remaining gap: with strength 10 and a frame of 0.02 s, a gap
  // of 1 m gives a displacement of 0.2 m.
  manager.DisplaceNode(grabbedNodeIndex, (target - p) * grabStrength * engine::Time::DeltaTime());
  if (engine::LineRenderer* line = lineRenderer.get()) {
    // The line starts at the position read before this frame's displacement.
    line->SetPosition(0, p);
    line->SetPosition(1, target);
  }
}

void QB_SoftBodyGrabber::LetGoOfNode(const char* reason) {
  engine::Log::Warning("Node grabber \"{}\": node {} let go: {}", gameObject().name(), grabbedNodeIndex,
                       reason);
  // Only the node is dropped. The camera stays parked until the button is released or the
  // component is disabled.
  grabbedNodeIndex = -1;
}

// Can be called at any time: without a parked camera it only clears the node index.
void QB_SoftBodyGrabber::Release() {
  grabbedNodeIndex = -1;
  if (!parked_) return;
  if (engine::Camera* camera = mainCamera.get()) {
    engine::Transform& cameraTransform = camera->transform();
    cameraTransform.SetParent(cameraParent.get(), true);
    // The saved position is relative to the old parent, so it is set after that parent is back.
    cameraTransform.SetLocalPosition(oldCameraPosition);
  }
  if (QB_OrbitalCameraController* controller = parkedController_.get()) controller->SetEnabled(true);
  if (engine::LineRenderer* line = lineRenderer.get()) line->SetEnabled(false);
  mainCamera.reset();
  cameraParent.reset();
  parkedController_.reset();
  parked_ = false;
}

}  // namespace Norvane
