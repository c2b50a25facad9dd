/*
 * Mounts a camera on a soft-body node and turns it from two input axes. Init puts a carrier object
 * between node and camera: the carrier holds the pose captured at attachment, while Update
 * overwrites the camera's local rotation with the accumulated angles. Update does not depend on
 * Init having succeeded.
 */
#include "game/vehicle/QB_FpsCameraController.h"

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "game/softbody/QB_SoftBody.h"

namespace Norvane {

QB_FpsCameraController::QB_FpsCameraController() = default;
QB_FpsCameraController::~QB_FpsCameraController() = default;

void QB_FpsCameraController::Init() {
  // parent_ is set only at the very end, so a failed attempt can be repeated.
  if (parent_) return;
  engine::Transform& camera = transform();
  const glm::vec3 position = camera.position();
  const glm::quat rotation = camera.rotation();

  QB_SoftBody* body = softBody.get();
  if (!body) {
    engine::Log::Error("SoftBody reference missing");
    return;
  }
  const std::vector<int>* nodeSet = body->GetNodeSet(parentNodeSet);
  if (!nodeSet || nodeSet->empty()) {
    engine::Log::Error(
        "In-car camera \"{}\": node set \"{}\" is missing or empty; the camera is not attached",
        gameObject().name(), parentNodeSet);
    return;
  }
  const int node = nodeSet->front();
  // The sign test must come before the cast: -1 as std::size_t would be a huge number, and the
  // bounds test must come before the indexing.
  engine::Transform* nodeTransform = node >= 0 && static_cast<std::size_t>(node) < body->nodeBinds.size()
                                         ? body->nodeBinds[node].get()
                                         : nullptr;
  if (!nodeTransform) {
    engine::Log::Error("Invalid node index: {0}", node);
    return;
  }

  engine::GameObject& carrierObject = engine::GameObject::Create("Parent");
  engine::Transform& carrierTransform = carrierObject.transform();
  carrierTransform.SetParent(nodeTransform, true);
  carrierTransform.SetPositionAndRotation(position, rotation);
  camera.SetParent(&carrierTransform, true);
  // The carrier already has the captured world pose, so a zero local pose keeps the view from
  // jumping, and angles of 0 mean the original direction.
  camera.SetLocalPosition(glm::vec3(0.0f));
  camera.SetLocalRotation(engine::Quat::identity);
  parent_ = carrierObject;
}

void QB_FpsCameraController::Update() {
  const float u = engine::Time::UnscaledDeltaTime();
  // Full axis at speed 2 turns 300 degrees per second, or 6 degrees in a 0.02 s frame.
  x += u * engine::Input::GetAxis("CameraX") * xSpeed * kTurnRate;
  y = engine::Mathf::Clamp(y - u * ySpeed * engine::Input::GetAxis("CameraY") * kTurnRate, yMinLimit,
                           yMaxLimit);
  transform().SetLocalRotation(engine::Quat::Euler(y, x, 0.0f));
}

}  // namespace Norvane
