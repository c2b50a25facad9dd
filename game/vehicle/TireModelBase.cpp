/*
 * Gives tyre models a do-nothing initialiser and a force calculation that throws unless a model
 * overrides it.
 */
#include "game/vehicle/TireModelBase.h"

#include <stdexcept>

namespace Tarquel::Kelm {

void TireModelBase::Initialize() {}

void TireModelBase::CalculateForce(float, float, float, bool, float&, float&) const {
  throw std::logic_error("TireModelBase::CalculateForce is not implemented; use a tyre model");
}

}  // namespace Tarquel::Kelm
