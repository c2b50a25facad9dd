#pragma once

#include <memory>
#include <string>

#include "engine/content/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Norvane {

/// One map of the game-info catalogue: the name on its menu button, its picture, its identifier
/// (for a locked map also the preference key that unlocks it), whether it is listed, and for mod
/// maps the map template and reflection image from the mod's bundle.
struct MapInfo {
  /// A new record gets a fresh random identifier; records read from a catalogue keep theirs, and
  /// copies keep the original's.
  MapInfo();

  std::string name;
  std::shared_ptr<engine::Template> mapTemplate;
  std::shared_ptr<engine::Sprite> mapPreview;
  std::string mapId;
  bool isUnlocked = false;
  /// The map's reflection image (the engine keeps cube maps as plain textures).
  std::shared_ptr<engine::Texture2D> reflectionProbe;
};

}  // namespace Norvane
