/*
 * Clamps the fill amount and fits the picture's rectangle to the sprite's aspect.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  // NaN is caught first because clamp would let it through.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawRect() const {
  const RectTransform& rt = rectTransform();
  Rect r = rt.screenRect();
  if (!preserveAspect_ || !sprite_ || r.width <= 0.0f || r.height <= 0.0f) return r;
  const float spriteAspect = sprite_->aspect();
  const float rectAspect = r.width / r.height;
  if (rectAspect > spriteAspect) {
    const float width = r.height * spriteAspect;
    // A square sprite in a 200x100 rectangle becomes 100 wide, and pivot 0.5 moves x by 50; pivot
    // 0 keeps it at the left edge.
    r.x += (r.width - width) * rt.pivot().x;
    r.width = width;
  } else {
    const float height = r.width / spriteAspect;
    r.y += (r.height - height) * rt.pivot().y;
    r.height = height;
  }
  return r;
}

}  // namespace engine
