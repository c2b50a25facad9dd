#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/gameplay/CarModificationUI.h"

/// One car of the car catalogue: its name and garage picture, the resource-path prefix of its
/// templates ("Cars/", the car's name and "/" by convention) and its modifications, whose list
/// positions are the modification indices the preferences store.
struct CarItemUI {
  std::string carName;
  std::string nameResource;
  std::shared_ptr<engine::Sprite> carPreview;
  std::vector<CarModificationUI> carModificationUI;
};
