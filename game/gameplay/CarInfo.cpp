/*
 * Fills carId with a new random GUID string when a record is default-constructed.
 */
#include "game/gameplay/CarInfo.h"

#include "engine/services/Guid.h"

namespace Norvane {

CarInfo::CarInfo() : carId(engine::Guid::NewGuid().ToString()) {}

}  // namespace Norvane
