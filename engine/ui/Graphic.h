#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

/// Base of the UI elements that draw: a colour (tint), a raycast-target flag and the alpha a
/// control sets on its parts (a toggle's check mark). The element's rectangle is the object's
/// RectTransform (added on first use when missing).
class Graphic : public Component {
 public:
  ~Graphic() override = default;

  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  /// Whether the pointer can hit this element.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  /// 0..1, set by the control that owns this graphic (1 by default).
  float controlAlpha() const { return controlAlpha_; }
  void SetControlAlpha(float alpha) { controlAlpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }

  RectTransform& rectTransform() const;
  /// The root canvas this element draws on, or null.
  Canvas* canvas() const;
  /// color.a x controlAlpha x the canvas groups' alpha: the alpha the frontend draws with.
  float EffectiveAlpha() const;
  /// Whether the screen point hits this element (its rectangle; subclasses may narrow it).
  virtual bool Raycast(const Vector2& screenPoint, const Camera* camera) const;

 protected:
  Graphic();

 private:
  Color color_ = Color::white;
  bool raycastTarget_ = true;
  float controlAlpha_ = 1.0f;
};

}  // namespace engine
