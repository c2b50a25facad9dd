#pragma once

#include "game/vehicle/MagicFormula.h"
#include "game/vehicle/TireModelBase.h"
#include "game/vehicle/VehicleRegistration.h"

namespace Tarquel::Kelm {

/// Tyre model with one magic-formula curve for both directions; the lateral slip is tan(slip
/// angle), and with the friction circle on the two slips share the curve's force by direction.
class OriginalMagicFormulaModel final : public TireModelBase {
 public:
  /// The curve (10, 1.9, 1.5, 0.97).
  OriginalMagicFormulaModel();

  const MagicFormula& Curve() const { return _magicFormula; }

  /// Finds the curve's peak slip under the current gravity.
  void Initialize() override;
  void CalculateForce(float fz, float slipRatio, float slipAngle, bool enableFrictionCircle,
                      float& longitudinalForce, float& lateralForce) const override;

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  MagicFormula _magicFormula;
};

}  // namespace Tarquel::Kelm
