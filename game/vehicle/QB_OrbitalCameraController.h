#pragma once

#include "engine/core/Component.h"
#include "engine/input/ControlReaders.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Norvane {

/// The driving scene's main camera rig: orbits `target` at `distance`, turned by the on-screen axes
/// "CameraX" (yaw) and "CameraY" (pitch, held within `yMinLimit`..`yMaxLimit`). Once the player has
/// left the axes alone for `inputTimeout` seconds it swings back behind the target's heading (plus
/// `yRotationOffset`) while `followTargetYRotation` is set. Axes and smoothing run on unscaled frame
/// time, so the camera turns at full speed in slow motion. Without a target it does nothing.
class QB_OrbitalCameraController : public engine::Component {
 public:
  QB_OrbitalCameraController();
  ~QB_OrbitalCameraController() override;

  // Editor-set.
  engine::Ref<engine::Transform> target;  ///< what the camera orbits
  float distance = 10.0f;                 ///< orbit radius, metres
  float xSpeed = 2.0f;                    ///< yaw per unit of "CameraX" per second
  float ySpeed = 2.0f;                    ///< pitch per unit of "CameraY" per second
  float yMinLimit = -60.0f;               ///< lowest pitch, degrees
  float yMaxLimit = 60.0f;                ///< highest pitch, degrees
  float damping = 5.0f;                   ///< rate at which the shown angles follow the wanted ones
  /// Swing behind the target's heading while the player is not turning. Written from outside (the
  /// skeleton and interface toggles, the slow-motion panel); the last write wins.
  bool followTargetYRotation = true;
  float yRotationOffset = 132.0f;  ///< yaw added to the target's heading when following, degrees
  float followSpeed = 2.0f;        ///< rate of that swing

  /// `distance` = |newDistance| (for a control to bind).
  void SetDistance(float newDistance);

  // Read access to the state (tools and tests).
  float wantedYaw() const { return x; }
  float wantedPitch() const { return y; }
  float currentYaw() const { return currentX; }
  float currentPitch() const { return currentY; }
  bool userRotating() const { return isUserRotating; }

  const char* TypeName() const override { return "Norvane::QB_OrbitalCameraController"; }

 protected:
  void OnEnable() override { controls_.Enable(); }
  void OnDisable() override { controls_.Disable(); }
  void Start() override;
  void Update() override;

 private:
  engine::ControlReaders controls_{"CameraX", "CameraY"};  // shown on screen while enabled
  float x = 0.0f;  // wanted yaw, degrees (not wrapped)
  float y = 0.0f;  // wanted pitch, degrees
  float currentX = 0.0f;
  float currentY = 0.0f;
  bool isUserRotating = false;
  float lastInputTime = 0.0f;  // unscaled time of the last axis input
  float inputTimeout = 0.5f;   // seconds without input after which the player counts as done
};

}  // namespace Norvane
