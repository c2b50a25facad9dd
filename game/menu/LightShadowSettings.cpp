/*
 * Reads the stored choice once at start, so later changes to it do not reach the light through
 * this component.
 */
#include "game/menu/LightShadowSettings.h"

#include "engine/render/Light.h"
#include "engine/services/Application.h"

void LightShadowSettings::Start() {
  engine::Light* light = sunLight.get();
  if (!light) return;
  const bool on = engine::PlayerPrefs::GetInt("Shadows", 1) == 1;
  light->SetShadows(on ? engine::LightShadows::Soft : engine::LightShadows::None);
}
