#pragma once

#include "engine/core/Ref.h"
#include "game/vehicle/VehicleRegistration.h"

namespace Tarquel::Kelm {

class Torvix;

/// One axle of the suspension-wheel car: a left and a right wheel (either may be missing), whether
/// it steers, is driven and takes the handbrake, and the stiffness of its anti-roll bar. A plain
/// record held by the drivetrain controller.
class Axle {
 public:
  Axle() = default;
  Axle(Torvix* leftWheel, Torvix* rightWheel, bool steer, bool drive, bool handbrake,
       float antiRollBarStiffness);

  Torvix* LeftWheel() const { return _leftWheel.get(); }
  Torvix* RightWheel() const { return _rightWheel.get(); }
  bool Steer() const { return _steer; }
  bool Drive() const { return _drive; }
  bool Handbrake() const { return _handbrake; }
  float AntiRollBarStiffness() const { return _antiRollBarStiffness; }

  /// With both wheels: force f = stiffness x (left compression rate - right compression rate)
  /// goes to the left wheel's load, -f to the right wheel's, and the bar pushes the two nodes along
  /// the world vertical (the more compressed side up, the other down) by f x 0.00005 per step.
  /// With a wheel missing: each present wheel's bar force is 0 and nothing is pushed.
  void UpdateAntiRollBarForce();

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  engine::Ref<Torvix> _leftWheel;
  engine::Ref<Torvix> _rightWheel;
  bool _steer = false;
  bool _drive = false;
  bool _handbrake = false;
  float _antiRollBarStiffness = 0.0f;
};

}  // namespace Tarquel::Kelm
