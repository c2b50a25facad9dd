/*
 * Checks scene changes that go through the build list, by index and by name. The fixture writes a
 * list of three scenes, and each test installs the content module and then asks the runtime or
 * SceneManager for a scene. LoadScene takes effect only when the frame ends, so a Tick must follow
 * it before the result is checked, while LoadSceneNow loads at once.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::SceneManager;

class SceneLoadingTest : public ContentTest {
 protected:
  // The order of the list gives the build indexes: boot 0, menu 1, broken 2. The broken entry is
  // valid in itself, but its file stops in the middle of the JSON, so the fault appears only on
  // loading.
  SceneLoadingTest() {
    Write("build.json", R"({"scenes": [{"name": "boot", "path": "scenes/boot.scene.json"},
                                       {"name": "menu", "path": "scenes/menu.scene.json"},
                                       {"name": "broken", "path": "scenes/broken.scene.json"}]})");
    Write("scenes/boot.scene.json", R"({"objects": [{"name": "Boot"}, {"name": "Keeper"}]})");
    Write("scenes/menu.scene.json",
          R"({"objects": [{"name": "Menu", "components": [{"type": "Test::Probe"}]}]})");
    Write("scenes/broken.scene.json", R"({"objects": )");
  }
};

TEST_F(SceneLoadingTest, LoadsByIndexAndNameAtTheEndOfTheFrameKeepingSurvivors) {
  Install();
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  ASSERT_TRUE(rt->LoadSceneNow(0));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "boot");
  GameObject* keeper = GameObject::Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  engine::DontDestroyOnLoad(*keeper);
  // A Ref turns false once its object is destroyed. A plain pointer would dangle after the scene
  // change and could not be tested.
  const engine::Ref<GameObject> boot(GameObject::Find("Boot"));

  SceneManager::LoadScene("menu");
  EXPECT_TRUE(boot);  // deferred: nothing changes before the frame ends
  EXPECT_EQ(GameObject::Find("Menu"), nullptr);
  rt->Tick(1.0f / 60);
  EXPECT_FALSE(boot);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  GameObject* menu = GameObject::Find("Menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->GetComponent<Probe>()->awoke);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);

  SceneManager::LoadScene(0);
  rt->Tick(1.0f / 60);
  EXPECT_EQ(GameObject::Find("Menu"), nullptr);
  EXPECT_NE(GameObject::Find("Boot"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "boot");
}

TEST_F(SceneLoadingTest, UnknownOrUnreadableScenesAreReported) {
  Install();
  LogCapture log;
  // An unknown name and an index beyond the three entries are refused at the request itself, with
  // no Tick needed.
  EXPECT_FALSE(rt->RequestLoadScene("nowhere"));
  EXPECT_FALSE(rt->RequestLoadScene(7));
  EXPECT_FALSE(rt->LoadSceneNow("broken"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains("scenes/broken.scene.json"));
}

TEST_F(SceneLoadingTest, BadBuildListEntriesAreLeftOut) {
  // Replaces the list written by the fixture. The first path leaves the content folder and the
  // last entry is not an object, so one of three remains.
  Write("build.json", R"({"scenes": [{"name": "boot", "path": "../boot.scene.json"},
                                     {"name": "menu", "path": "scenes/menu.scene.json"}, 3]})");
  // Must exist before Install, which reads the list and logs both errors.
  LogCapture log;
  engine::ContentModule& content = Install();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  ASSERT_EQ(content.buildList().count(), 1);
  // Indexes count accepted entries only, so menu moves from 1 to 0 when boot is left out.
  EXPECT_EQ(content.BuildIndexOf("menu"), 0);
}

}  // namespace
}  // namespace content_test
