#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/vehicle/PaintColorText.h"

namespace engine {
class GameObject;
class Image;
class Template;
class Text;
class Toggle;
class Transform;
}  // namespace engine

class Cars_SO;
class UI_CarElement;

/// The garage screen of the driving scene. It lists the catalogue's cars as toggle cells; a car
/// switched on opens its modification panel, where each modification cell shows the picture,
/// power, top speed and drive type in the information panel, and either the select button or (for
/// a modification still locked behind rewarded videos) the advert button with "watched/needed".
/// Selecting stores the car, the modification and the switched-on paint colour and reloads the
/// scene, whose game-scene manager spawns the choice.
///
/// The garage never stores a pair the scene cannot spawn: a modification panel on which no cell is
/// switched on has no modification on view (`currentCarModificationItem` -1, select and advert
/// buttons hidden), and `SelectCar` stores only a car and modification of the catalogue that is
/// unlocked. A car index outside the catalogue is ignored by every view operation.
///
/// Its static paint-colour functions give the text form of the stored "CurrentCarColor": red,
/// green and blue written in the current culture's number format and joined by ":" (alpha is not
/// stored).
class UI_GameManager : public engine::Component {
 public:
  std::shared_ptr<Cars_SO> cars_SO;                     ///< the catalogue the game-scene manager spawns from
  std::vector<engine::Ref<UI_CarElement>> carItems_UI;  ///< filled at creation, catalogue order
  std::vector<engine::Ref<UI_CarElement>> carModification_UI;  ///< filled at creation, index order
  int spawnCountModificationsMax = 10;
  std::shared_ptr<engine::Template> cellTemplate;             ///< carries a UI_CarElement
  engine::Ref<engine::Transform> carItemsParent;              ///< carries the car cells' toggle group
  engine::Ref<engine::Transform> carModificationItemsParent;  ///< carries the modification cells' group
  engine::Ref<engine::GameObject> panelCars;
  engine::Ref<engine::GameObject> panelModifications;
  int currentCarItem = 0;              ///< car on view
  int currentCarModificationItem = 0;  ///< modification on view; -1 for none
  engine::Ref<engine::Text> carName;
  engine::Ref<engine::Text> carModificationName;
  engine::Ref<engine::Text> carModificationPower;
  engine::Ref<engine::Text> carModificationMaxSpeed;
  engine::Ref<engine::Text> carModificationDriveType;
  engine::Ref<engine::Image> carModificationImage;
  /// Paint toggles; a toggle's colour is that of the first image on its object or below it.
  std::vector<engine::Ref<engine::Toggle>> carColorSelect;
  engine::Ref<engine::GameObject> carSelectButton;
  engine::Ref<engine::GameObject> adsButton;
  engine::Ref<engine::Text> adsButtonText;

  /// Stores the car, the modification and the last switched-on paint colour, saves and reloads
  /// the scene. A pair outside the catalogue or a locked modification logs a warning and stores
  /// nothing.
  void SelectCar();
  /// Back from the modification panel to the car list, with the stored car's cell on.
  void OpenMenuCars();
  /// Opens the modification panel of car `index` and switches the stored modification's cell on.
  void OpenCarModifications(int index);
  /// Fills the information panel with modification `indexModification` of the car on view.
  void UpdateCarModificationInfo(int indexModification);
  /// Shows the select or the advert button for that modification and makes it the one on view.
  void SelectCarModificationsToogle(int indexModification);

  /// The unlock counter key of a car's modification: "car_{car}_modification_{modification}".
  static std::string UnlockKey(int car, int modification);

  /// "r:g:b" in the current culture's shortest float text, e.g. 1:0.5:0 (or 1:0,5:0).
  static std::string ColorToHex(const engine::Color& color) { return PaintColorText::ColorToHex(color); }
  /// Splits at every ":" and reads parts 0, 1 and 2 as floats in the current culture, alpha 1;
  /// further parts are ignored. A text without three such numbers gives opaque black (the
  /// reader's default "0:0:0") and a warning line.
  static engine::Color HexToColor(std::string_view text) { return PaintColorText::HexToColor(text); }

  const char* TypeName() const override { return "UI_GameManager"; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void CreateModificationCells();
  void CreateCarCells();
  /// Hides both buttons: no modification is on view.
  void ClearModificationOnView();
  bool ModificationsShown() const;
  static void SetShown(engine::GameObject* object, bool shown);
};
