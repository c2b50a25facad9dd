#pragma once

#include <memory>
#include <string>

#include "engine/content/Template.h"
#include "engine/render/Sprite.h"

namespace Norvane {

/// One car record of the game-info catalogue (kept with the catalogue; the game reads the car
/// catalogue instead).
struct CarInfo {
  /// A new record gets a fresh random identifier; records read from a catalogue keep theirs.
  CarInfo();

  std::string name;
  std::shared_ptr<engine::Template> carTemplate;
  std::shared_ptr<engine::Sprite> carPreview;
  std::string carId;
  bool isUnlocked = false;
};

}  // namespace Norvane
