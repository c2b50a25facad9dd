#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;

/// The 2D layout of a UI element, relative to the rectangle of its parent element (the parent
/// object's RectTransform; the screen for a root canvas or for an element under no canvas).
///
/// Canvas space: units of the root canvas, origin at its bottom-left corner, y up; a
/// screen-space canvas covers the screen divided by its scale factor. The anchors are fractions
/// of the parent rectangle: anchorMin and anchorMax give the anchor box; the element's size is
/// the anchor box's size plus `sizeDelta`; its pivot (fractions of its own rectangle) sits at
/// the point of the anchor box picked by the pivot, moved by `anchoredPosition`. Rotation and
/// scale of the transforms do not take part in the layout. Defaults: anchors and pivot at the
/// centre, size 100 x 100.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform();

  /// The RectTransform of `object`, added when it has none.
  static RectTransform& Of(GameObject& object);

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& a) { anchorMin_ = a; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& a) { anchorMax_ = a; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& p) { anchoredPosition_ = p; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& s) { sizeDelta_ = s; }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(const Vector2& p) { pivot_ = p; }

  /// Offsets of the lower-left / upper-right corner from the anchor box's corners.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& offset);
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& offset);
  /// Sets the size along one axis, keeping the anchors and the pivot's place.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The parent element's RectTransform, or null.
  RectTransform* parentRect() const;
  /// The top-most canvas above (or on) this object, or null.
  Canvas* rootCanvas() const;

  /// The element's rectangle in its own space: relative to its pivot, in canvas units.
  Rect rect() const;
  /// The element's rectangle in canvas space.
  Rect canvasRect() const;
  /// The element's rectangle in screen pixels (screen-space canvases; for a world-space canvas the
  /// screen box of its projected corners seen by the canvas's camera or the main camera).
  Rect screenRect() const;
  /// Screen-space canvases: corners in screen pixels (z 0); world-space: world points. Order:
  /// bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// Canvas units -> screen pixels of the root canvas (1 without a canvas).
  float scaleFactor() const;

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
