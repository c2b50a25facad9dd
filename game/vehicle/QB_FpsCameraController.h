#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/ControlReaders.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Norvane {

class QB_SoftBody;

/// The in-car look camera: `Init` hangs the camera on the first node of `parentNodeSet` of
/// `softBody` (through a carrier object "Parent" under that node's transform), so it rides on the
/// truss and turns with the node's frame. Every frame the on-screen axes "CameraX" and "CameraY"
/// turn it relative to the carrier (pitch held within `yMinLimit`..`yMaxLimit`, yaw unbounded), on
/// unscaled frame time so it turns at full speed in slow motion. It runs while its object is active.
class QB_FpsCameraController : public engine::Component {
 public:
  /// Degrees per second per unit of axis and unit of speed.
  static constexpr float kTurnRate = 150.0f;

  QB_FpsCameraController();
  ~QB_FpsCameraController() override;

  // Editor-set.
  engine::Ref<QB_SoftBody> softBody;
  std::string parentNodeSet;  ///< the node set whose first node carries the camera
  float xSpeed = 2.0f;
  float ySpeed = 2.0f;
  float yMinLimit = -60.0f;
  float yMaxLimit = 60.0f;

  /// Attaches the camera to its node, keeping its world pose on the carrier. A missing body, a
  /// missing or empty node set or a node without a transform logs an error and leaves the camera
  /// where it is, unattached. Once attached, a further call changes nothing.
  void Init();

  /// The carrier object, or null before a successful `Init` (or once it is gone).
  engine::GameObject* carrier() const { return parent_.get(); }
  float yaw() const { return x; }
  float pitch() const { return y; }

  const char* TypeName() const override { return "Norvane::QB_FpsCameraController"; }

 protected:
  void OnEnable() override { controls_.Enable(); }
  void OnDisable() override { controls_.Disable(); }
  void Update() override;

 private:
  engine::ControlReaders controls_{"CameraX", "CameraY"};  // shown on screen while enabled
  float x = 0.0f;  // yaw relative to the carrier, degrees
  float y = 0.0f;  // pitch relative to the carrier, degrees
  engine::Ref<engine::GameObject> parent_;
};

}  // namespace Norvane
