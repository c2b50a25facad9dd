/*
 * Couples the two wheels of an axle: the difference between their suspension compression rates
 * becomes a pair of equal and opposite forces, handed to the wheels and also applied as a small
 * direct push.
 */
#include "game/vehicle/Axle.h"

#include "engine/math/Types.h"
#include "game/vehicle/Torvix.h"

namespace Tarquel::Kelm {

namespace {
constexpr float kAntiRollPushScale = 0.00005f;
}  // namespace

Axle::Axle(Torvix* leftWheel, Torvix* rightWheel, bool steer, bool drive, bool handbrake,
           float antiRollBarStiffness)
    : _leftWheel(leftWheel),
      _rightWheel(rightWheel),
      _steer(steer),
      _drive(drive),
      _handbrake(handbrake),
      _antiRollBarStiffness(antiRollBarStiffness) {}

void Axle::UpdateAntiRollBarForce() {
  Torvix* left = _leftWheel.get();
  Torvix* right = _rightWheel.get();
  if (!left || !right) {
    if (left) left->SetAntiRollBarForce(0.0f);
    if (right) right->SetAntiRollBarForce(0.0f);
    return;
  }
  const float f =
      _antiRollBarStiffness * (left->SuspensionCompressionRate() - right->SuspensionCompressionRate());
  left->SetAntiRollBarForce(f);
  right->SetAntiRollBarForce(-f);
  const engine::Vector3 down(0.0f, -1.0f, 0.0f);
  // With stiffness 1000 and rates 0.5 and 0.3, f is 200, so the left node gets 0.01 upward and the
  // right node 0.01 downward.
  left->ApplyAcceleration(down * (-f) * kAntiRollPushScale);
  right->ApplyAcceleration(down * f * kAntiRollPushScale);
}

}  // namespace Tarquel::Kelm
