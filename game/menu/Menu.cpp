/*
 * Runs the panel changes as coroutines and hands level and link requests to the engine. OpenPanel
 * starts a Fade, which sets currentActivePanel only once the new panel is fully shown. A canvas
 * group can disappear while a fade waits for the next frame, so the fade resolves its reference
 * again after each wait.
 */
#include "game/menu/Menu.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/AdsManager.h"

void Menu::Start() {
  OpenPanel(0);
  // The next interstitial request after the menu shows nothing; without an advert service the
  // step is skipped.
  if (AdsManager* ads = AdsManager::instance.get()) ads->firstAds = false;
}

void Menu::OpenPanel(int index) {
  // The index is -1 until a first fade-in has finished, so the opening request for panel 0 passes
  // this test.
  if (index == currentActivePanel) return;
  if (!IsPanel(index)) {
    engine::Log::Warning("Menu: there is no panel {} ({} panels); the open panel only fades out", index,
                         panels.size());
  }
  StartCoroutine(Fade(index));
}

void Menu::OpenMenu() {
  OpenPanel(0);
}

engine::Routine Menu::Fade(int target) {
  if (IsPanel(currentActivePanel)) {
    const engine::Ref<engine::CanvasGroup> old = panels[static_cast<std::size_t>(currentActivePanel)].panel;
    if (engine::CanvasGroup* group = old.get()) {
      group->SetInteractable(false);
      group->SetBlocksRaycasts(false);
      // Starting from the current alpha avoids a jump when the panel is not fully opaque: from
      // 0.5, the alpha is 0.25 after 0.1 s of the 0.2 s.
      const float a0 = group->alpha();
      float elapsed = 0.0f;
      while (elapsed < kFadeOutSeconds) {
        elapsed += engine::Time::DeltaTime();
        if (engine::CanvasGroup* g = old.get())
          g->SetAlpha(a0 + (0.0f - a0) * std::clamp(elapsed / kFadeOutSeconds, 0.0f, 1.0f));
        co_await engine::NextFrame{};
      }
      if (engine::CanvasGroup* g = old.get()) g->SetAlpha(0.0f);
    }
  }
  if (!IsPanel(target)) co_return;
  const engine::Ref<engine::CanvasGroup> next = panels[static_cast<std::size_t>(target)].panel;
  if (!next) co_return;
  next->SetAlpha(0.0f);
  float elapsed = 0.0f;
  do {
    elapsed += engine::Time::DeltaTime();
    if (engine::CanvasGroup* g = next.get()) g->SetAlpha(std::clamp(elapsed / kFadeInSeconds, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  } while (elapsed < kFadeInSeconds);
  // Input is enabled only after the last step. If the group has gone by then, the fade ends
  // without marking the target as active.
  engine::CanvasGroup* group = next.get();
  if (!group) co_return;
  group->SetAlpha(1.0f);
  group->SetInteractable(true);
  group->SetBlocksRaycasts(true);
  currentActivePanel = target;
}

void Menu::OpenLevel(int index) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (index < 0 || static_cast<std::size_t>(index) >= levelsFreeGame_Name.size()) {
    engine::Log::Warning("Menu: there is no level {} ({} levels); nothing is loaded", index,
                         levelsFreeGame_Name.size());
    return;
  }
  engine::SceneManager::LoadScene(levelsFreeGame_Name[static_cast<std::size_t>(index)]);
}

void Menu::OpenUrl(std::string url) {
  engine::Application::OpenURL(url);
}
