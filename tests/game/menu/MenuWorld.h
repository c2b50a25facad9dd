#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/SystemLanguage.h"
#include "tests/support/TempDir.h"

namespace menu_test {

/// A runtime for the menu's tests on a content folder of its own whose build list holds three
/// empty scenes, "boot", "menu" and "level" (indices 0, 1, 2), with a fresh data folder and every
/// engine and game component registered. `Reopen` starts a second runtime on the same folders (a
/// second run of the program).
class MenuWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  MenuWorld();
  ~MenuWorld();

  engine::Runtime& runtime() { return *runtime_; }
  const std::filesystem::path& data() const { return data_; }
  const std::filesystem::path& content() const { return content_; }

  /// Unscaled seconds per `Tick` frame.
  float frame = kFrame;

  void Reopen();
  void SetSystemLanguage(engine::SystemLanguage language);
  engine::GameObject& Create(const std::string& name, engine::Transform* parent = nullptr);
  void Tick(int frames = 1);
  /// Writes a file under the content folder.
  void WriteContent(const std::string& path, const std::string& text) const;

 private:
  void Open();

  testing_support::TempDir dir_;
  std::filesystem::path content_;
  std::filesystem::path data_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace menu_test
