#pragma once

#include "game/vehicle/MagicFormula.h"
#include "game/vehicle/TireModelBase.h"
#include "game/vehicle/VehicleRegistration.h"

namespace Tarquel::Kelm {

/// Tyre model with separate magic-formula curves for the longitudinal and the lateral direction;
/// with the friction circle on, the two slips are combined in units of each curve's peak slip.
class MagicFormulaModel final : public TireModelBase {
 public:
  /// Longitudinal curve (10, 1.8, 1.5, 0.97), lateral curve (10, 1.6, 1.5, 0.97).
  MagicFormulaModel();

  const MagicFormula& Longitudinal() const { return _longitudinal; }
  const MagicFormula& Lateral() const { return _lateral; }

  /// Finds both curves' peak slips under the current gravity (longitudinal first).
  void Initialize() override;
  void CalculateForce(float fz, float slipRatio, float slipAngle, bool enableFrictionCircle,
                      float& longitudinalForce, float& lateralForce) const override;

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  MagicFormula _longitudinal;
  MagicFormula _lateral;
};

}  // namespace Tarquel::Kelm
