#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/vehicle/VehicleRegistration.h"

namespace Tarquel::Kelm {

/// Works out, every fixed step, the gravity that would hold a nearly stopped car on a gentle
/// slope: the world gravity's magnitude along the negated mean ground normal of the grounded
/// wheels while the car is no faster than `_maxSpeedKPH` on a slope of at most `_maxSlopeAngle`
/// degrees, else the world gravity. The vector is applied to nothing; the component has no effect
/// on the car and only reports what it computed.
class StopSlidingDownSlope : public engine::Component {
 public:
  StopSlidingDownSlope();
  ~StopSlidingDownSlope() override;

  /// The gravity vector of the last fixed step (world gravity before the first one).
  const engine::Vector3& gravity() const { return _gravity; }

  const char* TypeName() const override { return "Tarquel::Kelm::StopSlidingDownSlope"; }

 protected:
  void FixedUpdate() override;

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  float _maxSlopeAngle = 30.0f;            ///< degrees
  float _maxSpeedKPH = 1.0f;               ///< km/h
  bool _enableLongitudinalGravity = true;  ///< kept with the configuration; the vector ignores it
  engine::Vector3 _gravity{0.0f, -9.81f, 0.0f};
};

}  // namespace Tarquel::Kelm
