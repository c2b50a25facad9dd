/*
 * Checks the inputs of a sprite and builds it only when all of them hold. Create does the checks
 * and logs the reason for a refusal; the constructor trusts what it is given.
 */
#include "engine/render/Sprite.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

Sprite::Sprite(Token, std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
               float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
  // Reads the name through the member, since the parameter has already been moved from.
  if (texture_) SetName(texture_->name());
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
  if (!texture) {
    Log::Error("Sprite.Create: no texture");
    return nullptr;
  }
  // The negated comparison also refuses NaN, which fails every comparison; infinity needs the
  // second test.
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
    Log::Error("Sprite.Create: pixels per unit must be positive (got {})", pixelsPerUnit);
    return nullptr;
  }
  // Touching the far edge is allowed: x 32 with width 32 fits a 64-pixel texture. A NaN in the
  // rectangle makes the test false.
  const bool inside = rect.width > 0.0f && rect.height > 0.0f && rect.x >= 0.0f && rect.y >= 0.0f &&
                      rect.x + rect.width <= static_cast<float>(texture->width()) &&
                      rect.y + rect.height <= static_cast<float>(texture->height());
  if (!inside) {
    Log::Error("Sprite.Create: rectangle ({}, {}, {}, {}) is empty or outside the {}x{} texture '{}'", rect.x,
               rect.y, rect.width, rect.height, texture->width(), texture->height(), texture->name());
    return nullptr;
  }
  return std::make_shared<Sprite>(Token{}, std::move(texture), rect, pivot, pixelsPerUnit);
}

}  // namespace engine
