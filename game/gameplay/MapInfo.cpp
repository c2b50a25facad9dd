/*
 * Default construction draws a new GUID string; the implicit copies skip it.
 */
#include "game/gameplay/MapInfo.h"

#include "engine/services/Guid.h"

namespace Norvane {

MapInfo::MapInfo() : mapId(engine::Guid::NewGuid().ToString()) {}

}  // namespace Norvane
