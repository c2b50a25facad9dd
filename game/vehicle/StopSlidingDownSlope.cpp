/*
 * Computes a holding gravity for a slow car on a gentle slope, writing world gravity first so that
 * each early return leaves that value.
 */
#include "game/vehicle/StopSlidingDownSlope.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Physics.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Torvix.h"

namespace Tarquel::Kelm {

StopSlidingDownSlope::StopSlidingDownSlope() = default;
StopSlidingDownSlope::~StopSlidingDownSlope() = default;

void StopSlidingDownSlope::FixedUpdate() {
  const engine::Vector3 world = engine::Physics::gravity();
  _gravity = world;
  const CarController* car = GetComponent<CarController>();
  if (!car || car->SpeedKPH() > _maxSpeedKPH) return;

  engine::Vector3 normal(0.0f);
  int grounded = 0;
  for (const Axle& axle : car->Axles()) {
    for (const Torvix* wheel : {axle.LeftWheel(), axle.RightWheel()}) {
      if (wheel && wheel->Grounded()) {
        normal += wheel->GroundNormal();
        ++grounded;
      }
    }
  }
  if (grounded == 0) return;
  const float length = glm::length(normal);
  // Opposed normals can cancel out and leave no direction to use.
  if (!(length > 1e-5f)) return;
  normal /= length;
  const float slope = engine::Vec3::Angle(normal, engine::Vector3(0.0f, 1.0f, 0.0f));
  // With world gravity of 9.81 on a 20 degree slope, the result is 9.81 straight into the surface,
  // with no part along it.
  if (slope <= _maxSlopeAngle) _gravity = -normal * glm::length(world);
}

}  // namespace Tarquel::Kelm
