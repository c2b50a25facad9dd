#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/menu/MenuItem.h"

/// The menu's panel switcher: shows one panel at a time with a short fade, loads level scenes by
/// name and opens web links. At its start it opens panel 0 and clears the advert service's
/// `firstAds` flag (when there is an advert service).
///
/// A fade towards panel n first fades the active panel out over 0.2 s (made non-interactable and
/// not blocking the pointer at once, alpha to 0), then fades panel n in over 0.3 s (alpha from 0
/// to 1, then interactable and blocking, and `currentActivePanel` = n). Both run on the scaled
/// frame time, one step a frame. A fade that is running is never stopped: calls made meanwhile
/// start further fades that run side by side. A number that is no panel fades the active panel
/// out and leaves `currentActivePanel` as it was.
class Menu : public engine::Component {
 public:
  static constexpr float kFadeOutSeconds = 0.2f;
  static constexpr float kFadeInSeconds = 0.3f;

  std::vector<MenuItem> panels;
  /// The panel whose fade-in finished last; -1 before the first one.
  int currentActivePanel = -1;
  /// Scene names `OpenLevel` loads.
  std::vector<std::string> levelsFreeGame_Name;
  /// Not read by any operation.
  std::vector<std::string> levelsGame_Name;

  /// Starts a fade towards panel `index` unless it is the active one.
  void OpenPanel(int index);
  void OpenMenu();
  /// Loads the scene named by entry `index` of `levelsFreeGame_Name`; nothing for another index.
  void OpenLevel(int index);
  void OpenUrl(std::string url);

  const char* TypeName() const override { return "Menu"; }

 protected:
  void Start() override;

 private:
  engine::Routine Fade(int target);
  bool IsPanel(int index) const { return index >= 0 && static_cast<std::size_t>(index) < panels.size(); }
};
