#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace Norvane {
class QB_GameInfo;
}

/// The menu's map list. At start it replaces `gameInfo` by a copy extended with the user's mod
/// maps, unlocks each locked map whose identifier key in the preference store holds 1 (in the copy
/// only) and creates one `MapItem` button under `mapItemsParent` for every unlocked map, in list
/// order. A map button stores its list index under "MapID" (without a flush) and reloads the
/// scene with build index 1; the driving scene then builds that map (see Norvane::MapChoice).
class MainMenu : public engine::Component {
 public:
  std::shared_ptr<Norvane::QB_GameInfo> gameInfo;
  /// The map button template: its root carries a `MapItem`.
  std::shared_ptr<engine::Template> mapItemPrefab;
  engine::Ref<engine::Transform> mapItemsParent;

  void PlayMap(int mapId);
  void ChangeScene(int scene);
  void OpenUrl(std::string url);
  void Exit();

  const char* TypeName() const override { return "MainMenu"; }

 protected:
  void Start() override;

 private:
  void CreateButton(int mapId);
};
