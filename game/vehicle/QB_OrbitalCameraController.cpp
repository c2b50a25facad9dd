/*
 * Orbits a camera around a target using two pairs of angles: wanted ones, moved by input or by the
 * target's heading, and shown ones, which ease towards them. Update handles input, following,
 * smoothing and pose in that order, so the pose reflects the same frame's input. Start seeds both
 * pairs from the camera's present rotation.
 */
#include "game/vehicle/QB_OrbitalCameraController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace Norvane {

namespace {
constexpr float kAxisDeadZone = 0.01f;
}

QB_OrbitalCameraController::QB_OrbitalCameraController() = default;
QB_OrbitalCameraController::~QB_OrbitalCameraController() = default;

void QB_OrbitalCameraController::SetDistance(float newDistance) {
  distance = std::fabs(newDistance);
}

void QB_OrbitalCameraController::Start() {
  if (!target) return;
  const glm::vec3 euler = engine::Quat::EulerAngles(transform().rotation());
  x = currentX = euler.y;
  // Euler angles read back in 0..360: a camera tilted up reads 350, which is -10 as a pitch. Read it
  // signed and within the limits, so the first turn does not jump to a limit.
  y = currentY = engine::Mathf::Clamp(engine::Mathf::DeltaAngle(0.0f, euler.x), yMinLimit, yMaxLimit);
}

void QB_OrbitalCameraController::Update() {
  engine::Transform* targetTransform = target.get();
  if (!targetTransform) return;

  const float u = engine::Time::UnscaledDeltaTime();
  const float now = engine::Time::UnscaledTime();
  const float a = engine::Input::GetAxis("CameraX");
  const float b = engine::Input::GetAxis("CameraY");

  if (std::fabs(a) > kAxisDeadZone || std::fabs(b) > kAxisDeadZone) {
    isUserRotating = true;
    lastInputTime = now;
  } else if (now - lastInputTime > inputTimeout) {
    isUserRotating = false;
  }

  if (isUserRotating) {
    x += a * xSpeed * u;
    y = engine::Mathf::Clamp(y - b * ySpeed * u, yMinLimit, yMaxLimit);
  }
  if (followTargetYRotation && !isUserRotating) {
    const float heading = engine::Quat::EulerAngles(targetTransform->rotation()).y;
    // LerpAngle takes the shorter way round, so a heading of 300 plus the offset 132 works as 72
    // degrees. A 0.02 s frame at speed 2 covers 4% of the remaining angle.
    x = engine::Mathf::LerpAngle(x, heading + yRotationOffset, u * followSpeed);
  }

  currentX = engine::Mathf::LerpAngle(currentX, x, u * damping);
  // Pitch stays within its limits and needs no wrapping. Clamp01 prevents overshoot on long
  // frames: 0.3 s x 5 = 1.5 would pass the wanted pitch by half the gap.
  currentY += (y - currentY) * engine::Mathf::Clamp01(u * damping);

  const glm::quat rotation = engine::Quat::Euler(currentY, currentX, 0.0f);
  transform().SetPositionAndRotation(
      targetTransform->position() + rotation * glm::vec3(0.0f, 0.0f, -distance), rotation);
}

}  // namespace Norvane
