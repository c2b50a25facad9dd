#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MainMenu;

/// One map button of the menu's map list; its click calls `SetMap`.
class MapItem : public engine::Component {
 public:
  engine::Ref<engine::Text> mapName;
  engine::Ref<MainMenu> gameManager;
  /// The map's position in the extended catalogue's list (not its identifier text).
  int mapId = 0;
  engine::Ref<engine::Image> mapPreview;

  void SetMap();

  const char* TypeName() const override { return "MapItem"; }
};
