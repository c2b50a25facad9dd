/*
 * Copies the catalogue field by field, so a new field must be added here as well.
 */
#include "game/gameplay/QB_GameInfo.h"

namespace Norvane {

std::shared_ptr<QB_GameInfo> QB_GameInfo::Clone() const {
  auto copy = engine::CreateInstance<QB_GameInfo>();
  copy->SetName(name());
  copy->noImage = noImage;
  copy->mapInfos = mapInfos;
  copy->carInfos = carInfos;
  return copy;
}

}  // namespace Norvane
