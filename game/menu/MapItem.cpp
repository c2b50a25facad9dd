/*
 * Forwards a click, with the button's list index, to the menu it belongs to.
 */
#include "game/menu/MapItem.h"

#include "engine/core/Log.h"
#include "game/menu/MainMenu.h"

void MapItem::SetMap() {
  if (MainMenu* menu = gameManager.get()) {
    menu->PlayMap(mapId);
  } else {
    engine::Log::Error("Map button \"{}\" has no map list", gameObject().name());
  }
}
