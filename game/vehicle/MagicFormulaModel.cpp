#include "game/vehicle/MagicFormulaModel.h"

#include <algorithm>
#include <cmath>

namespace Tarquel::Kelm {

MagicFormulaModel::MagicFormulaModel()
    : _longitudinal(10.0f, 1.8f, 1.5f, 0.97f), _lateral(10.0f, 1.6f, 1.5f, 0.97f) {}

void MagicFormulaModel::Initialize() {
  _longitudinal.UpdatePeakSlip();
  _lateral.UpdatePeakSlip();
}

void MagicFormulaModel::CalculateForce(float fz, float slipRatio, float slipAngle, bool enableFrictionCircle,
                                       float& longitudinalForce, float& lateralForce) const {
  if (!enableFrictionCircle) {
    longitudinalForce = _longitudinal.CalculateForce(fz, slipRatio);
    lateralForce = _lateral.CalculateForce(fz, slipAngle);
    return;
  }
  // The combined slip in units of each curve's peak; each curve is read at that slip scaled back
  // to its own peak, and the force points along the normalised slip.
  const float kn = _longitudinal.NormalizeSlip(slipRatio);
  const float an = _lateral.NormalizeSlip(slipAngle);
  const float rho = std::max(std::sqrt(kn * kn + an * an), 0.0001f);
  longitudinalForce = _longitudinal.CalculateForce(fz, _longitudinal.DenormalizeSlip(rho)) * (kn / rho);
  lateralForce = _lateral.CalculateForce(fz, _lateral.DenormalizeSlip(rho)) * (an / rho);
}

}  // namespace Tarquel::Kelm
