/*
 * Resolves a graphic's rectangle, root canvas, drawn alpha and hit test from its object and the
 * ancestors on each call, so reparenting shows up on the next one.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Graphic::Graphic() {
  SetReceivesCallbacks(false);
}

RectTransform& Graphic::rectTransform() const {
  // May add a RectTransform to the object even though the method is const.
  return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
  Canvas* root = nullptr;
  for (const GameObject* o = &gameObject(); o; o = o->parentObject()) {
    // Overwritten on the way up, so the top-most canvas wins.
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  }
  return root;
}

float Graphic::EffectiveAlpha() const {
  return color_.a * controlAlpha_ * CanvasGroup::EffectiveAlpha(gameObject());
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* camera) const {
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, camera);
}

}  // namespace engine
