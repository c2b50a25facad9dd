/*
 * Boots the game by marking the object persistent before the load that would otherwise destroy it.
 */
#include "game/menu/GameManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"

void GameManager::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  engine::Screen::SetTargetFrameRate(60);
  engine::SceneManager::LoadScene(1);
}
