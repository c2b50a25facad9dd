/*
 * Answers alpha, input and raycast queries by walking from an object up through its ancestors,
 * with one shared walker whose callback decides whether to go on.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

/// Calls f(group) for every counting group from `object` upwards; f returns false to stop early.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
  for (const GameObject* o = &object; o; o = o->parentObject()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (g->IsDestroyed() || !g->isActiveAndEnabled()) continue;
      if (!f(*g)) return;
      // Takes effect only after the whole object is done, so other groups on the same object still
      // count.
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  // The finite test comes first because clamp passes NaN through; infinity becomes 0, not 1.
  alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1.0f;
  ForEachGroup(object, [&a](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allows = true;
  ForEachGroup(object, [&allows](const CanvasGroup& g) {
    // The first false ends the walk, so the last value written is the answer.
    allows = g.interactable();
    return allows;
  });
  return allows;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&blocks](const CanvasGroup& g) {
    blocks = g.blocksRaycasts();
    return blocks;
  });
  return blocks;
}

}  // namespace engine
