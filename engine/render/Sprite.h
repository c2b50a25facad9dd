#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Types.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture2D;

/// A picture cut from a texture: a rectangle in texture pixels (origin bottom-left), a pivot in
/// fractions of that rectangle and a pixels-per-unit scale. Held by `std::shared_ptr<Sprite>`.
class Sprite : public Object {
 public:
  /// Made only through Create, which validates the inputs.
  struct Token {
    explicit Token() = default;
  };
  Sprite(Token, std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
         float pixelsPerUnit);

  /// Null with an error line when the texture is missing, the rectangle is empty or leaves the
  /// texture, or pixelsPerUnit is not positive.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        const Vector2& pivot = Vector2(0.5f), float pixelsPerUnit = 100.0f);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  /// The rectangle in texture pixels.
  const Rect& rect() const { return rect_; }
  /// Fractions of the rectangle: (0, 0) bottom-left, (0.5, 0.5) centre.
  const Vector2& pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Size in world units (rect size / pixels per unit).
  Vector2 worldSize() const { return rect_.size() / pixelsPerUnit_; }
  /// Width / height of the rectangle.
  float aspect() const { return rect_.height > 0.0f ? rect_.width / rect_.height : 1.0f; }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
