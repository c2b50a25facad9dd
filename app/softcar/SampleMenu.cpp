/*
 * Passes menu actions straight to the engine's static preference and application services, keeping
 * no state of its own. Each preference change is followed by a save.
 */
#include "app/softcar/SampleMenu.h"

#include "engine/services/Application.h"

namespace softcar {

void SampleMenu::Awake() {
  engine::PlayerPrefs::SetInt("sampleRuns", engine::PlayerPrefs::GetInt("sampleRuns", 0) + 1);
  engine::PlayerPrefs::Save();
}

void SampleMenu::Quit() {
  engine::Application::Quit();
}

void SampleMenu::OpenPage(std::string url) {
  engine::Application::OpenURL(url);
}

void SampleMenu::SetLevel(float level) {
  engine::PlayerPrefs::SetFloat("sampleLevel", level);
  engine::PlayerPrefs::Save();
}

}  // namespace softcar
