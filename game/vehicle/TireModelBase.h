#pragma once

namespace Tarquel::Kelm {

/// Base of the interchangeable tyre models a suspension wheel owns: turns the wheel's load, slip
/// ratio and slip angle into a longitudinal and a lateral tyre force. Plain data, no scene presence;
/// held by value in the wheel's configuration and copied like any record.
class TireModelBase {
 public:
  virtual ~TireModelBase() = default;

  /// Prepares the model once before use. The base does nothing.
  virtual void Initialize();
  /// The tyre forces in newtons for the load `fz` (N), the slip ratio and the slip angle (radians).
  /// Every model overrides it; the base throws std::logic_error ("not implemented").
  virtual void CalculateForce(float fz, float slipRatio, float slipAngle, bool enableFrictionCircle,
                              float& longitudinalForce, float& lateralForce) const;
};

}  // namespace Tarquel::Kelm
