/*
 * Evaluates a tyre force curve, finds its peak by scanning sampled slips, and converts slips to
 * and from units of that peak.
 */
#include "game/vehicle/MagicFormula.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/physics/Physics.h"

namespace Tarquel::Kelm {

MagicFormula::MagicFormula(float b, float c, float d, float e) : _b(b), _c(c), _d(d), _e(e) {}

float MagicFormula::CalculateForce(float fz, float slip) const {
  const float x = _b * slip;
  return _d * fz * std::sin(_c * std::atan(x - _e * (x - std::atan(x))));
}

float MagicFormula::SlipUnit() const {
  return _peakSlip > 0.0f ? _peakSlip : 1.0f;
}

float MagicFormula::NormalizeSlip(float slip) const {
  // With a peak at 0.125, a slip of 0.25 becomes 2, twice the peak.
  return slip / SlipUnit();
}

float MagicFormula::DenormalizeSlip(float normalizedSlip) const {
  return normalizedSlip * SlipUnit();
}

void MagicFormula::UpdatePeakSlip() {
  // A quarter of the weight of a 1000 kg car; the load only scales the curve.
  const float fz = glm::length(engine::Physics::gravity()) * 1000.0f * 0.25f;
  // Starting from the lowest float lets slip 0 win even when all forces are 0, so the peak becomes
  // 0 and SlipUnit falls back to 1.
  float best = std::numeric_limits<float>::lowest();
  _peakSlip = std::numeric_limits<float>::lowest();
  for (int i = 0; i <= 1000; ++i) {
    // Dividing the counter avoids the rounding drift of adding 0.001 repeatedly.
    const float slip = static_cast<float>(i) / 1000.0f;
    const float force = CalculateForce(fz, slip);
    if (force > best) {
      best = force;
      _peakSlip = slip;
    }
  }
}

}  // namespace Tarquel::Kelm
