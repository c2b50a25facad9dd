#pragma once

#include "game/vehicle/VehicleRegistration.h"

namespace Tarquel::Kelm {

/// One Pacejka magic-formula curve, force = D x fz x sin(C x atan(x - E x (x - atan x))) with
/// x = B x slip, together with the slip at which it peaks.
class MagicFormula {
 public:
  /// The field defaults (10, 1.65, 1.5, 0.97): what a stored configuration starts from.
  MagicFormula() = default;
  MagicFormula(float b, float c, float d, float e);

  float B() const { return _b; }
  float C() const { return _c; }
  float D() const { return _d; }
  float E() const { return _e; }
  /// The slip of the curve's peak, found by UpdatePeakSlip (0 before it ran).
  float PeakSlip() const { return _peakSlip; }

  /// The force for load `fz` at `slip`; odd in the slip.
  float CalculateForce(float fz, float slip) const;
  /// slip / PeakSlip. A curve whose peak slip is not positive (a flat curve, or one scanned under
  /// zero gravity) is never divided by it: its slip counts in its own units (peak taken as 1).
  float NormalizeSlip(float slip) const;
  /// The inverse of NormalizeSlip: normalizedSlip x PeakSlip (x 1 when the peak is not positive).
  float DenormalizeSlip(float normalizedSlip) const;
  /// Scans slips 0, 0.001, ..., 1 at the reference load |gravity| x 1000 x 0.25 (the physics
  /// world's gravity now) for the largest force; the first of equal maxima wins.
  void UpdatePeakSlip();

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  /// The divisor of NormalizeSlip: the peak slip, or 1 when it is not positive.
  float SlipUnit() const;

  float _b = 10.0f;
  float _c = 1.65f;
  float _d = 1.5f;
  float _e = 0.97f;
  float _peakSlip = 0.0f;
};

}  // namespace Tarquel::Kelm
