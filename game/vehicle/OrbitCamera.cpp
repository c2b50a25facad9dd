/*
 * Orbits a camera round a target with smoothed mouse control. Input in LateUpdate changes the
 * wanted angles and distance, and the current ones then close part of the gap each frame. The
 * transform is built from the current values alone, so setter changes also glide in. OnEnable
 * copies wanted to current, which makes the camera start in place.
 */
#include "game/vehicle/OrbitCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace Tarquel::Common {

using engine::Mathf;

namespace {
// Stops just short of straight up or down, where the view direction would be parallel to the
// vertical axis.
float VerticalLimit(float angle) {
  return Mathf::Clamp(angle, -OrbitCamera::kVerticalAngleLimit, OrbitCamera::kVerticalAngleLimit);
}
}  // namespace

OrbitCamera::OrbitCamera() = default;
OrbitCamera::~OrbitCamera() = default;

void OrbitCamera::SetAngles(float horizontal, float vertical, float minVertical, float maxVertical) {
  _horizontalAngle = horizontal;
  _verticalAngle = VerticalLimit(vertical);
  _minVerticalAngle = VerticalLimit(minVertical);
  _maxVerticalAngle = VerticalLimit(maxVertical);
}

void OrbitCamera::SetDistances(float distance, float minDistance, float maxDistance) {
  // Stored as given; LateUpdate brings it within the limits, even on frames without scrolling.
  _distance = distance;
  _minDistance = std::max(minDistance, 0.0f);
  _maxDistance = std::max(maxDistance, 0.0f);
}

void OrbitCamera::SetDamping(float damping) {
  // A negative rate would move the angles away from their goal.
  _damping = std::max(damping, 0.0f);
}

void OrbitCamera::SetSensitivity(float mouse, float scroll) {
  _mouseSensitivity = mouse;
  _mouseScrollSensitivity = scroll;
}

void OrbitCamera::OnEnable() {
  _currentHorizontalAngle = _horizontalAngle;
  _currentVerticalAngle = _verticalAngle;
  _currentDistance = _distance;
}

void OrbitCamera::LateUpdate() {
  engine::Transform* target = _target.get();
  if (!target) return;
  const float t = engine::Time::DeltaTime();

  if (engine::Input::GetMouseButton(0)) {
    // Wrapping at 360 causes no long spin, since LerpAngle takes the shorter way: from 359 to 1 is
    // a turn of 2 degrees.
    _horizontalAngle =
        Mathf::Repeat(_horizontalAngle + engine::Input::GetAxis("Mouse X") * _mouseSensitivity, 360.0f);
    _verticalAngle = Mathf::Clamp(_verticalAngle - engine::Input::GetAxis("Mouse Y") * _mouseSensitivity,
                                  _minVerticalAngle, _maxVerticalAngle);
  }
  _currentHorizontalAngle = Mathf::LerpAngle(_currentHorizontalAngle, _horizontalAngle, _damping * t);
  _currentVerticalAngle = Mathf::LerpAngle(_currentVerticalAngle, _verticalAngle, _damping * t);

  _distance = Mathf::Clamp(_distance - engine::Input::mouseScrollDelta().y * _mouseScrollSensitivity,
                           _minDistance, _maxDistance);
  // With damping 10, a 0.02 s frame closes a fifth of the gap. From 0.1 s upwards the clamp makes
  // the distance land on its goal instead of overshooting.
  _currentDistance += (_distance - _currentDistance) * Mathf::Clamp01(_damping * t);

  const glm::quat rotation = engine::Quat::Euler(_currentVerticalAngle, _currentHorizontalAngle, 0.0f);
  // The distance runs along the rotated -Z axis; the height is added afterwards in world space, so
  // tilting does not lean it.
  transform().SetPositionAndRotation(target->position() +
                                         rotation * glm::vec3(0.0f, 0.0f, -1.0f) * _currentDistance +
                                         glm::vec3(0.0f, _height, 0.0f),
                                     rotation);
}

}  // namespace Tarquel::Common
