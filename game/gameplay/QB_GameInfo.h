#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/gameplay/CarInfo.h"
#include "game/gameplay/MapInfo.h"

namespace Norvane {

/// The game-info catalogue (data asset "Info"): the maps in menu order, car records and the picture
/// shown for a map without one. The shipped asset is never changed: a scene that adds mod maps or
/// unlock flags works on a `Clone`, dropped with the scene.
class QB_GameInfo : public engine::ScriptableObject {
 public:
  std::shared_ptr<engine::Sprite> noImage;
  std::vector<MapInfo> mapInfos;
  std::vector<CarInfo> carInfos;

  /// A new catalogue of the same name with its own lists and copies of every record (identifiers
  /// kept); the pictures and templates are shared, not copied.
  std::shared_ptr<QB_GameInfo> Clone() const;
};

}  // namespace Norvane
