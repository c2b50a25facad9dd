/*
 * Works out whether a control may react to the pointer and which tint its state calls for, from
 * flags that UiEventSystem writes.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Selectable::Selectable() {
  SetReceivesCallbacks(false);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Color Selectable::currentTint() const {
  Color c = colors_.normalColor;
  if (!IsInteractable()) {
    c = colors_.disabledColor;
  } else if (pointerDown_ && pointerInside_) {
    // Needs both flags: a held press dragged off the control shows normalColor until the pointer
    // returns.
    c = colors_.pressedColor;
  } else if (pointerInside_) {
    c = colors_.highlightedColor;
  }
  return c * colors_.colorMultiplier;
}

}  // namespace engine
