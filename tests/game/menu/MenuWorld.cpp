/*
 * The constructor writes the build list and scenes and registers the components once, then leaves
 * all that belongs to a running engine to Open. Reopen runs Open again on the same folders, so
 * what one runtime saved is there for the next.
 */
#include "tests/game/menu/MenuWorld.h"

#include <fstream>

#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/services/Application.h"
#include "game/GameRegistration.h"

namespace menu_test {

MenuWorld::MenuWorld() : content_(dir_ / "content"), data_(dir_ / "data") {
  engine::RegisterEngineComponents(registry_);
  RegisterGameComponents(registry_);
  WriteContent("build.json", R"({"scenes": [{"name": "boot", "path": "scenes/boot.scene.json"},
    {"name": "menu", "path": "scenes/menu.scene.json"}, {"name": "level", "path": "scenes/level.scene.json"}]})");
  for (const char* scene : {"boot", "menu", "level"})
    WriteContent(std::string("scenes/") + scene + ".scene.json", R"({"objects": []})");
  Open();
}

MenuWorld::~MenuWorld() {
  runtime_.reset();
}

void MenuWorld::Open() {
  runtime_ =
      std::make_unique<engine::Runtime>(engine::RuntimeOptions{.contentRoot = content_, .dataFolder = data_});
  RegisterGameLoaders(engine::ContentModule::Install(*runtime_, registry_));
  // Results do not depend on the machine's language this way. Reopen comes through here too, so a
  // test that wants another language must set it after reopening.
  SetSystemLanguage(engine::SystemLanguage::English);
}

void MenuWorld::Reopen() {
  // Assigning the new runtime directly would build it before the old one is destroyed, and two
  // would be alive at once.
  runtime_.reset();
  Open();
}

void MenuWorld::SetSystemLanguage(engine::SystemLanguage language) {
  runtime_->Module<engine::ApplicationModule>().info().SetSystemLanguage(language);
}

engine::GameObject& MenuWorld::Create(const std::string& name, engine::Transform* parent) {
  return runtime_->world().CreateObject(name, parent);
}

void MenuWorld::Tick(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Tick(frame);
}

void MenuWorld::WriteContent(const std::string& path, const std::string& text) const {
  const std::filesystem::path file = content_ / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace menu_test
