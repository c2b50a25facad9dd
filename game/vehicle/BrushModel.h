#pragma once

#include "game/vehicle/TireModelBase.h"
#include "game/vehicle/VehicleRegistration.h"

namespace Tarquel::Kelm {

/// Brush model of the contact patch: elastic bristle forces while the whole patch adheres, a
/// sliding share beyond; it combines the two directions itself (the friction-circle flag is unused).
class BrushModel final : public TireModelBase {
 public:
  /// The defaults: mu 1.5, patch length 0.2 m, stiffnesses 3500000 and 2500000, material factor 1.
  BrushModel() = default;
  BrushModel(float mu, float contactPatchLength, float longitudinalStiffness, float lateralStiffness,
             float muFactorMaterial = 1.0f);

  float Mu() const { return _mu; }
  float ContactPatchLength() const { return _contactPatchLength; }
  float LongitudinalStiffness() const { return _longitudinalStiffness; }
  float LateralStiffness() const { return _lateralStiffness; }
  float MuFactorMaterial() const { return _mu_factor_Material; }

  /// No slip at all, or no elastic force (zero stiffness), gives no force whatever the load. The
  /// patch length counts as at least kMinContactPatchLength.
  void CalculateForce(float fz, float slipRatio, float slipAngle, bool enableFrictionCircle,
                      float& longitudinalForce, float& lateralForce) const override;

  static constexpr float kMinContactPatchLength = 1e-4f;

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  float _mu = 1.5f;
  float _contactPatchLength = 0.2f;
  float _longitudinalStiffness = 3500000.0f;
  float _lateralStiffness = 2500000.0f;
  float _mu_factor_Material = 1.0f;
};

}  // namespace Tarquel::Kelm
