/*
 * Tests the map list that the menu builds from a catalogue, stored unlock keys and mod folders on
 * disk. The fixture supplies a button template and three maps, and Build activates the menu and
 * runs one frame, after which the buttons can be searched for. Catalogue maps and mods share one
 * numbering, with the mods after the last catalogue entry. Pressing a button records that number
 * as a preference and in MapChoice, and a scene load follows on the next tick.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentBundleWriter.h"
#include "engine/content/PngEncoder.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/MapChoice.h"
#include "game/gameplay/QB_GameInfo.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MapItem.h"
#include "tests/game/menu/MenuWorld.h"

namespace {

namespace fs = std::filesystem;
using Norvane::QB_GameInfo;

// References inside the template are paths that start at its root object, so renaming Name or
// Preview means changing the matching path as well.
constexpr const char* kButton = R"({"objects": [{"name": "MapItem", "components": [
  {"type": "MapItem", "mapName": {"object": "MapItem/Name", "component": "Text"},
   "mapPreview": {"object": "MapItem/Preview", "component": "Image"}}],
  "children": [{"name": "Name", "components": [{"type": "Text"}]},
               {"name": "Preview", "components": [{"type": "Image"}]}]}]})";

// Makes a picture in memory, so no image file is needed. The widths in use, 3 for the placeholder
// and 5 for map A, keep the two apart.
std::shared_ptr<engine::Sprite> Picture(int width) {
  auto texture = engine::Texture2D::Create(width, 1);
  return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(width), 1));
}

/// A map list over maps A (unlocked, with a preview), B (locked, identifier "key-b") and C
/// (unlocked, no preview) and the catalogue's placeholder picture.
class MapList : public testing::Test {
 protected:
  MapList() {
    world.WriteContent("templates/MapItem.template.json", kButton);
    catalogue = engine::CreateInstance<QB_GameInfo>();
    catalogue->noImage = Picture(3);
    for (const char* name : {"A", "B", "C"}) {
      Norvane::MapInfo& map = catalogue->mapInfos.emplace_back();
      map.name = name;
      map.isUnlocked = std::string(name) != "B";
    }
    catalogue->mapInfos[0].mapPreview = Picture(5);
    catalogue->mapInfos[1].mapId = "key-b";
  }

  MainMenu& Build() {
    engine::GameObject& list = world.Create("Maps");
    // Stays inactive while the fields are filled, so that the menu finds its catalogue, template
    // and parent in place when it starts.
    list.SetActive(false);
    MainMenu& menu = list.AddComponent<MainMenu>();
    menu.gameInfo = catalogue;
    menu.mapItemPrefab = engine::Resources::Load<engine::Template>("templates/MapItem.template.json");
    menu.mapItemsParent = &world.Create("Content").transform();
    list.SetActive(true);
    world.Tick();
    return menu;
  }

  std::vector<MapItem*> Buttons() const { return engine::FindObjectsOfType<MapItem>(); }

  // Lays a mod out on disk: mod.xml carries the name to show, and the bundle lies under
  // AssetBundles/StandaloneWindows. Call it before Build, which is when the list is made.
  void WriteMod(const std::string& folder, const std::string& name) const {
    const fs::path mod = world.data() / "Mods" / folder;
    fs::create_directories(mod / "AssetBundles" / "StandaloneWindows");
    std::ofstream(mod / "mod.xml") << "<mod><info><modName>" + name + "</modName></info></mod>";
    engine::ContentBundleWriter writer;
    writer.AddObject("MapPrefab", "MapPrefab.template.json", R"({"objects": [{"name": "ModGround"}]})");
    // Binary mode keeps the bundle's bytes as they are; text mode would expand newline bytes on
    // Windows.
    std::ofstream(mod / "AssetBundles" / "StandaloneWindows" / "mod.velmo3d", std::ios::binary)
        << writer.WriteToMemory().value();
  }

  menu_test::MenuWorld world;
  std::shared_ptr<QB_GameInfo> catalogue;
};

TEST_F(MapList, UnlockedMapsGetButtonsThatCarryTheirListIndex) {
  MainMenu& menu = Build();
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  // A button carries the map's place in the catalogue, not its place among the buttons. With B
  // locked, A keeps 0 and C keeps 2.
  EXPECT_EQ(buttons[0]->mapId, 0);
  EXPECT_EQ(buttons[1]->mapId, 2);
  EXPECT_EQ(buttons[1]->gameObject().name(), "C");
  EXPECT_EQ(buttons[1]->mapName->text(), "C");
  EXPECT_EQ(buttons[0]->mapPreview->sprite(), catalogue->mapInfos[0].mapPreview);
  EXPECT_EQ(buttons[1]->mapPreview->sprite(), catalogue->noImage);
  EXPECT_EQ(buttons[0]->gameManager.get(), &menu);
  EXPECT_EQ(buttons[0]->transform().parent(), menu.mapItemsParent.get());
  EXPECT_NE(menu.gameInfo, catalogue);  // the list works on a copy
}

TEST_F(MapList, AnUnlockKeyOfOneUnlocksTheCopysRecordOnly) {
  for (const int key : {1, 2}) {
    // The template is written again after reopening because Build loads it from the world's
    // content. The key must also be stored before Build, which reads it while making the list.
    world.Reopen();
    world.WriteContent("templates/MapItem.template.json", kButton);
    engine::PlayerPrefs::SetInt("key-b", key);
    MainMenu& menu = Build();
    // Only the value 1 unlocks: it gives three buttons, while 2 leaves B locked and gives two.
    EXPECT_EQ(Buttons().size(), key == 1 ? 3u : 2u) << key;
    EXPECT_EQ(menu.gameInfo->mapInfos[1].isUnlocked, key == 1);
    EXPECT_FALSE(catalogue->mapInfos[1].isUnlocked);
  }
}

TEST_F(MapList, ModMapsComeLastAndAButtonReloadsTheMenuWithItsChoice) {
  // Created in reverse order, so finding Alpha before Zeta shows that the list does not follow the
  // order of creation.
  WriteMod("Zeta", "Zeta Ridge");
  WriteMod("Alpha", "Alpha Flats");
  Build();
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[2]->mapName->text(), "Alpha Flats");
  // The catalogue takes 0 to 2 even though B has no button, so the first mod is number 3 while it
  // stands at position 2 among the buttons.
  EXPECT_EQ(buttons[2]->mapId, 3);
  EXPECT_EQ(buttons[3]->mapName->text(), "Zeta Ridge");
  EXPECT_EQ(buttons[3]->mapPreview->sprite(), catalogue->noImage);

  // Starts again from scene 0, so that the build index of 1 at the end can only come from the
  // button.
  world.runtime().LoadSceneNow(0);
  Build();
  Buttons()[3]->SetMap();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MapID", -1), 4);
  EXPECT_FALSE(engine::PreferenceStore(world.data() / "preferences.json").HasKey("MapID"));  // no flush
  EXPECT_EQ(world.runtime().Module<Norvane::MapChoice>().chosenIndex(), 4);
  // The button only asks for the scene; the change takes place during this frame.
  world.Tick();
  EXPECT_EQ(world.runtime().activeScene().buildIndex, 1);
}

TEST_F(MapList, ExitEndsTheRun) {
  MainMenu& menu = Build();
  menu.Exit();
  EXPECT_TRUE(world.runtime().Module<engine::ApplicationModule>().info().QuitRequested());
}

}  // namespace
