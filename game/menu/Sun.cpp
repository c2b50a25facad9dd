/*
 * Chooses between two sun lights once, in Awake, so a later change of "RealtimeLights" has no
 * effect on a scene already created.
 */
#include "game/menu/Sun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/AdditionalLightData.h"
#include "engine/render/Light.h"
#include "engine/services/Application.h"

namespace {

void Remove(engine::Light* light) {
  if (!light) return;
  if (auto* data = light->gameObject().GetComponent<engine::AdditionalLightData>()) engine::Destroy(*data);
  engine::Destroy(*light);
}

}  // namespace

void Sun::Awake() {
  const int r = engine::PlayerPrefs::GetInt("RealtimeLights", 0);
  // Both choices use the same test: a stored 0 keeps `baked` and drops `realtime`.
  engine::Light* keep = r >= 1 ? realtime.get() : baked.get();
  engine::Light* drop = r >= 1 ? baked.get() : realtime.get();
  if (keep) keep->SetEnabled(true);
  Remove(drop);
}
