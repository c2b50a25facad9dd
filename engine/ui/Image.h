#pragma once

#include <memory>

#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

/// A UI picture: a sprite (or a plain rectangle of its colour without one) drawn in the element's
/// rectangle. Filled images show only `fillAmount` of the picture (a bar, a gauge);
/// `preserveAspect` fits the sprite's aspect inside the rectangle, placed by the pivot.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Image() = default;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  /// Which edge (or corner) the fill starts from: 0 left / bottom, 1 right / top, ...
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  /// 0..1 (values outside are clamped, NaN becomes 0).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  /// The screen rectangle the picture covers: the element's rectangle, narrowed to the sprite's
  /// aspect when preserveAspect is set (before any fill).
  Rect DrawRect() const;

 private:
  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
};

}  // namespace engine
