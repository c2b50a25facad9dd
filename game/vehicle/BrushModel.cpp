#include "game/vehicle/BrushModel.h"

#include <algorithm>
#include <cmath>

namespace Tarquel::Kelm {

BrushModel::BrushModel(float mu, float contactPatchLength, float longitudinalStiffness,
                       float lateralStiffness, float muFactorMaterial)
    : _mu(mu),
      _contactPatchLength(contactPatchLength),
      _longitudinalStiffness(longitudinalStiffness),
      _lateralStiffness(lateralStiffness),
      _mu_factor_Material(muFactorMaterial) {}

void BrushModel::CalculateForce(float fz, float slipRatio, float slipAngle, bool /*enableFrictionCircle*/,
                                float& longitudinalForce, float& lateralForce) const {
  const float k = slipRatio;
  const float t = std::tan(slipAngle);
  const float length = std::max(_contactPatchLength, kMinContactPatchLength);
  const float cx = 0.5f * _longitudinalStiffness * length * length;
  const float cy = 0.5f * _lateralStiffness * length * length;
  const float ex = cx * k;
  const float ey = cy * t;
  const float g = std::sqrt(ex * ex + ey * ey);
  // No slip, or no stiffness: no elastic force to share out (and nothing to divide by).
  if (!(g > 0.0f)) {
    longitudinalForce = 0.0f;
    lateralForce = 0.0f;
    return;
  }
  const float muFz = _mu * _mu_factor_Material * fz;
  const float adhesion = 1.0f - k;
  if (adhesion * muFz * length / (2.0f * g) >= length) {
    // The whole patch adheres. With a positive length this needs 1 - k > 0.
    longitudinalForce = ex / adhesion;
    lateralForce = ey / adhesion;
    return;
  }
  // Part of the patch slides.
  const float sliding = 1.0f - adhesion * muFz / (4.0f * g);
  longitudinalForce = ex * muFz / g * sliding;
  lateralForce = ey * muFz / g * sliding;
}

}  // namespace Tarquel::Kelm
