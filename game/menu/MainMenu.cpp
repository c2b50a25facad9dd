/*
 * Fills the menu with map buttons and passes the chosen map on to the next scene. Start prepares
 * the working catalogue and calls CreateButton for its unlocked entries; a pressed MapItem calls
 * back into PlayMap with its index. That index refers to the list as it stood after Start, so the
 * list must not be reordered while buttons exist.
 */
#include "game/menu/MainMenu.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameInfoManager.h"
#include "game/gameplay/MapChoice.h"
#include "game/gameplay/QB_GameInfo.h"
#include "game/menu/MapItem.h"

void MainMenu::Start() {
  if (!gameInfo) {
    engine::Log::Error("Map list \"{}\": no game-info catalogue set; no map is listed", gameObject().name());
    return;
  }
  // The catalogue is held by a shared pointer, so changes to the original would be seen by its
  // other holders; hence the clone.
  gameInfo = Norvane::GameInfoManager::LoadMods(gameInfo->Clone());
  for (std::size_t i = 0; i < gameInfo->mapInfos.size(); ++i) {
    Norvane::MapInfo& map = gameInfo->mapInfos[i];
    // The store is asked only about maps still locked in the catalogue, so a stored value can
    // unlock a map but not lock one.
    if (!map.isUnlocked) map.isUnlocked = engine::PlayerPrefs::GetInt(map.mapId, 0) == 1;
    if (!map.isUnlocked) continue;
    // Passes the list index, not a count of buttons: if only entry 1 of three is locked, the
    // buttons carry 0 and 2.
    CreateButton(static_cast<int>(i));
  }
}

void MainMenu::CreateButton(int mapId) {
  if (!mapItemPrefab) {
    engine::Log::Error("Map list \"{}\": no map button template set", gameObject().name());
    return;
  }
  const Norvane::MapInfo& map = gameInfo->mapInfos[static_cast<std::size_t>(mapId)];
  engine::GameObject& button = engine::Instantiate(*mapItemPrefab, mapItemsParent.get());
  MapItem* item = button.GetComponent<MapItem>();
  if (!item) {
    engine::Log::Error("The map button template has no MapItem; map \"{}\" has no button", map.name);
    // The copy already sits under the parent at this point and would stay there as a dead button.
    engine::Destroy(button);
    return;
  }
  if (engine::Image* preview = item->mapPreview.get())
    preview->SetSprite(map.mapPreview ? map.mapPreview : gameInfo->noImage);
  item->mapId = mapId;
  if (engine::Text* label = item->mapName.get()) label->SetText(map.name);
  button.SetName(map.name);
  item->gameManager = this;
}

void MainMenu::PlayMap(int mapId) {
  engine::PlayerPrefs::SetInt("MapID", mapId);
  if (gameInfo && mapId >= 0 && static_cast<std::size_t>(mapId) < gameInfo->mapInfos.size()) {
    engine::Runtime::Current().Module<Norvane::MapChoice>().Choose(
        mapId, gameInfo->mapInfos[static_cast<std::size_t>(mapId)].name);
  }
  ChangeScene(1);
}

void MainMenu::ChangeScene(int scene) {
  engine::SceneManager::LoadScene(scene);
}

void MainMenu::OpenUrl(std::string url) {
  engine::Application::OpenURL(url);
}

void MainMenu::Exit() {
  engine::Application::Quit();
}
