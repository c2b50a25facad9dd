#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/vehicle/VehicleRegistration.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Tarquel::Common {

/// A mouse-driven orbit camera: while mouse button 0 is held, "Mouse X" turns it round the target
/// and "Mouse Y" tilts it (within the vertical limits); the scroll wheel moves it nearer or further
/// (within the distance limits). The shown angles and distance follow the wanted ones at `_damping`
/// per second of scaled frame time, after all frame updates. It looks at the target from
/// `_height` above the orbit's centre. Each enabling restarts the smoothing from the configured
/// angles and distance. Without a target it does nothing.
class OrbitCamera : public engine::Component {
 public:
  static constexpr float kVerticalAngleLimit = 89.999f;

  OrbitCamera();
  ~OrbitCamera() override;

  engine::Transform* Target() const { return _target.get(); }
  void SetTarget(engine::Transform* target) { _target = target; }

  // Configuration, limited as the editor limits it.
  void SetAngles(float horizontal, float vertical, float minVertical, float maxVertical);
  void SetDistances(float distance, float minDistance, float maxDistance);
  void SetHeight(float height) { _height = height; }
  void SetDamping(float damping);
  void SetSensitivity(float mouse, float scroll);

  // Read access to the state (tools and tests).
  float horizontalAngle() const { return _horizontalAngle; }
  float verticalAngle() const { return _verticalAngle; }
  float distance() const { return _distance; }
  float currentHorizontalAngle() const { return _currentHorizontalAngle; }
  float currentVerticalAngle() const { return _currentVerticalAngle; }
  float currentDistance() const { return _currentDistance; }

  const char* TypeName() const override { return "Tarquel::Common::OrbitCamera"; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry& registry);

  engine::Ref<engine::Transform> _target;
  float _horizontalAngle = 45.0f;
  float _minVerticalAngle = -10.0f;
  float _maxVerticalAngle = 80.0f;
  float _verticalAngle = 22.5f;
  float _minDistance = 2.0f;
  float _maxDistance = 16.0f;
  float _distance = 8.0f;
  float _height = 1.0f;
  float _damping = 10.0f;
  float _mouseSensitivity = 2.0f;
  float _mouseScrollSensitivity = 1.0f;

  float _currentHorizontalAngle = 0.0f;
  float _currentVerticalAngle = 0.0f;
  float _currentDistance = 0.0f;
};

}  // namespace Tarquel::Common
