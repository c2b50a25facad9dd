/*
 * Turns load and slip into two tyre forces by reading one shared curve, once per direction or once
 * for the combined slip. Initialize passes the setup on to that curve.
 */
#include "game/vehicle/OriginalMagicFormulaModel.h"

#include <algorithm>
#include <cmath>

namespace Tarquel::Kelm {

OriginalMagicFormulaModel::OriginalMagicFormulaModel() : _magicFormula(10.0f, 1.9f, 1.5f, 0.97f) {}

void OriginalMagicFormulaModel::Initialize() {
  _magicFormula.UpdatePeakSlip();
}

void OriginalMagicFormulaModel::CalculateForce(float fz, float slipRatio, float slipAngle,
                                               bool enableFrictionCircle, float& longitudinalForce,
                                               float& lateralForce) const {
  const float t = std::tan(slipAngle);  // the lateral slip as a ratio
  if (!enableFrictionCircle) {
    longitudinalForce = _magicFormula.CalculateForce(fz, slipRatio);
    lateralForce = _magicFormula.CalculateForce(fz, t);
    return;
  }
  // The floor keeps the divisions defined at zero slip, where both forces become 0. Slips 0.3 and
  // 0.4 give rho 0.5, so they take 0.6 and 0.8 of f.
  const float rho = std::max(std::sqrt(slipRatio * slipRatio + t * t), 0.0001f);
  const float f = _magicFormula.CalculateForce(fz, rho);
  longitudinalForce = slipRatio / rho * f;
  lateralForce = t / rho * f;
}

}  // namespace Tarquel::Kelm
