/*
 * Describes the menu's types to the component registry: which members can be set from the editor
 * and which methods UI events can call. Components go through Register, followed by a chain of
 * Field and Method entries, while a plain struct goes through Record. The link between the data
 * and the code is the text name, so renaming a C++ member does not require a new string, but
 * changing a string breaks data that uses the old one.
 */
#include "game/menu/MenuRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/gameplay/QB_GameInfo.h"
#include "game/menu/GameManager.h"
#include "game/menu/GraphicsSettingsManager.h"
#include "game/menu/LightShadowSettings.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MapItem.h"
#include "game/menu/Menu.h"
#include "game/menu/MenuItem.h"
#include "game/menu/SettingsManager.h"
#include "game/menu/SettingsWindow.h"
#include "game/menu/Sun.h"

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  // Has no fields to set, since Awake works with fixed values.
  registry.Register<GameManager>("GameManager");

  // MenuItem is not a component but a plain struct, so it is entered as a record; the `panels`
  // list of Menu is made of these.
  registry.Record<MenuItem>("MenuItem").Field("panel", &MenuItem::panel);
  // currentActivePanel is not listed, as it is running state that the fades maintain. Were it
  // loaded as 0, the OpenPanel(0) call in Start would return at once and the first panel would not
  // fade in.
  registry.Register<Menu>("Menu")
      .Field("panels", &Menu::panels)
      .Field("levelsFreeGame_Name", &Menu::levelsFreeGame_Name)
      .Field("levelsGame_Name", &Menu::levelsGame_Name)
      .Method("OpenPanel", &Menu::OpenPanel)
      .Method("OpenMenu", &Menu::OpenMenu)
      .Method("OpenLevel", &Menu::OpenLevel)
      .Method("OpenUrl", &Menu::OpenUrl);
  // The `gameInfo` field supplies only the starting catalogue, which Start then replaces by its
  // extended copy. PlayMap expects an index into that copy.
  registry.Register<MainMenu>("MainMenu")
      .Field("gameInfo", &MainMenu::gameInfo)
      .Field("mapItemPrefab", &MainMenu::mapItemPrefab)
      .Field("mapItemsParent", &MainMenu::mapItemsParent)
      .Method("PlayMap", &MainMenu::PlayMap)
      .Method("ChangeScene", &MainMenu::ChangeScene)
      .Method("OpenUrl", &MainMenu::OpenUrl)
      .Method("Exit", &MainMenu::Exit);
  // CreateButton overwrites `gameManager` and `mapId` on the buttons it makes, so values set for
  // them in the template do not last. The label and preview references do have to come from the
  // template, because CreateButton fills those controls only when they are set.
  registry.Register<MapItem>("MapItem")
      .Field("mapName", &MapItem::mapName)
      .Field("gameManager", &MapItem::gameManager)
      .Field("mapId", &MapItem::mapId)
      .Field("mapPreview", &MapItem::mapPreview)
      .Method("SetMap", &MapItem::SetMap);

  // Only the profiles, the light and its shadow type are set from outside; SettingsManager::Start
  // finds the volume and measures the screen itself. No method is listed, so this entry gives UI
  // events nothing to call.
  registry.Register<SettingsManager>("SettingsManager")
      .Field("globalVolumeProfiles", &SettingsManager::globalVolumeProfiles)
      .Field("shadowLight", &SettingsManager::shadowLight)
      .Field("typeShadows", &SettingsManager::typeShadows);
  // The strings repeat the spelling of the members exactly, as in "mapOjectToggles" and
  // "SetControll"; data that refers to them must use the same spelling.
  registry.Register<SettingsWindow>("SettingsWindow")
      .Field("GraphToggles", &SettingsWindow::GraphToggles)
      .Field("mapOjectToggles", &SettingsWindow::mapOjectToggles)
      .Field("ScreenToggles", &SettingsWindow::ScreenToggles)
      .Field("FPSToggles", &SettingsWindow::FPSToggles)
      .Field("LanguageToggles", &SettingsWindow::LanguageToggles)
      .Field("musicVolume", &SettingsWindow::musicVolume)
      .Field("sensitivitySlider", &SettingsWindow::sensitivitySlider)
      .Field("shadowsToggle", &SettingsWindow::shadowsToggle)
      .Field("volumeProfileToggles", &SettingsWindow::volumeProfileToggles)
      .Field("bloomToggle", &SettingsWindow::bloomToggle)
      .Field("controlType", &SettingsWindow::controlType)
      .Method("SetResolution", &SettingsWindow::SetResolution)
      .Method("SetQuality", &SettingsWindow::SetQuality)
      .Method("SetFPS", &SettingsWindow::SetFPS)
      .Method("SetMapQuality", &SettingsWindow::SetMapQuality)
      .Method("SetLanguage", &SettingsWindow::SetLanguage)
      .Method("SetVolumeProfile", &SettingsWindow::SetVolumeProfile)
      .Method("SetSoundVolume", &SettingsWindow::SetSoundVolume)
      .Method("SetBloom", &SettingsWindow::SetBloom)
      .Method("SetShadows", &SettingsWindow::SetShadows)
      .Method("SetControll", &SettingsWindow::SetControll)
      .Method("OnSensitivitySliderChanged", &SettingsWindow::OnSensitivitySliderChanged);
  // The light is the component's only input, and without it Start does nothing.
  registry.Register<LightShadowSettings>("LightShadowSettings")
      .Field("sunLight", &LightShadowSettings::sunLight);

  // The setters need no entry, because InitializeEventListeners binds them in code; only the apply
  // handler is left for the scene to bind. Control references may stay empty: a missing dropdown
  // then reads as row 0 and a missing toggle as off.
  registry.Register<GraphicsSettingsManager>("GraphicsSettingsManager")
      .Field("fpsDropdown", &GraphicsSettingsManager::fpsDropdown)
      .Field("textureQualityDropdown", &GraphicsSettingsManager::textureQualityDropdown)
      .Field("antiAliasingDropdown", &GraphicsSettingsManager::antiAliasingDropdown)
      .Field("shadowQualityDropdown", &GraphicsSettingsManager::shadowQualityDropdown)
      .Field("renderScaleDropdown", &GraphicsSettingsManager::renderScaleDropdown)
      .Field("vsyncToggle", &GraphicsSettingsManager::vsyncToggle)
      .Field("hdrToggle", &GraphicsSettingsManager::hdrToggle)
      .Field("lodBiasToggle", &GraphicsSettingsManager::lodBiasToggle)
      .Field("realtimeLightsToggle", &GraphicsSettingsManager::realtimeLightsToggle)
      .Field("shadowsToggle", &GraphicsSettingsManager::shadowsToggle)
      .Method("OnApplyButtonClicked", &GraphicsSettingsManager::OnApplyButtonClicked);
  registry.Register<Sun>("Sun").Field("realtime", &Sun::realtime).Field("baked", &Sun::baked);
}
