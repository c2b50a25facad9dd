/*
 * Computes the layout on demand from anchors, pivot, anchored position and size delta, without
 * caching. The core is canvasRect: it asks for the parent's rectangle, which recurses up to the
 * root canvas or the screen, and the local, world and screen results derive from it. The offset
 * setters rewrite size delta and anchored position, so offsets are another view of the same
 * fields.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

/// The rectangle an element is laid out in: its parent's, the root canvas's for a canvas object
/// without a RectTransform, the screen for an element under no canvas.
Rect ParentCanvasRect(const GameObject& object) {
  if (const GameObject* parent = object.parentObject()) {
    if (const auto* rt = parent->GetComponent<RectTransform>()) return rt->canvasRect();
    if (const auto* c = parent->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rootRect();
  }
  return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

}  // namespace

RectTransform::RectTransform() {
  SetReceivesCallbacks(false);
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  const GameObject* parent = gameObject().parentObject();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* root = nullptr;
  for (const GameObject* o = &gameObject(); o; o = o->parentObject()) {
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  }
  return root;
}

float RectTransform::scaleFactor() const {
  const Canvas* c = rootCanvas();
  return c ? c->scaleFactor() : 1.0f;
}

Rect RectTransform::canvasRect() const {
  // The root canvas ends the recursion; its own anchors and size delta are ignored.
  if (const auto* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rootRect();
  const Rect p = ParentCanvasRect(gameObject());
  const Vector2 lo = p.position() + anchorMin_ * p.size();
  const Vector2 hi = p.position() + anchorMax_ * p.size();
  const Vector2 size = (hi - lo) + sizeDelta_;
  // With an 800x600 parent at the origin, centred anchors and pivot, size delta 100x100 and
  // anchored position (10, 0), the anchor box is the point (400, 300), the pivot lands at (410,
  // 300) and the rectangle starts at (360, 250).
  const Vector2 pivotAt = lo + (hi - lo) * pivot_ + anchoredPosition_;
  return Rect(pivotAt - pivot_ * size, size);
}

Rect RectTransform::rect() const {
  const Vector2 size = canvasRect().size();
  return Rect(-pivot_ * size, size);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = canvasRect();
  const Vector2 corners[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  std::array<Vector3, 4> out;
  const Canvas* canvas = rootCanvas();
  for (int i = 0; i < 4; ++i) out[i] = canvas ? canvas->CanvasToWorld(corners[i]) : Vector3(corners[i], 0.0f);
  return out;
}

Rect RectTransform::screenRect() const {
  const Canvas* canvas = rootCanvas();
  if (!canvas || canvas->renderMode() != RenderMode::WorldSpace) {
    const Rect r = canvasRect();
    const float s = scaleFactor();
    return Rect(r.position() * s, r.size() * s);
  }
  const Camera* camera = canvas->eventCamera();
  if (!camera) return Rect();
  // The bounds start reversed, so the first corner replaces both.
  Vector2 lo(std::numeric_limits<float>::max());
  Vector2 hi(std::numeric_limits<float>::lowest());
  for (const Vector3& w : GetWorldCorners()) {
    const Vector3 s = camera->WorldToScreenPoint(w);
    lo = glm::min(lo, Vector2(s));
    hi = glm::max(hi, Vector2(s));
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector2 RectTransform::offsetMin() const {
  // The anchor box cancels out: the lower-left corner minus the box's own corner leaves only these
  // two terms.
  return anchoredPosition_ - sizeDelta_ * pivot_;
}

void RectTransform::SetOffsetMin(const Vector2& offset) {
  // Keeps the upper-right corner fixed. On one axis with pivot 0.5, size delta 100 and position 0,
  // moving the offset from -50 to -30 gives size delta 80 and position 10, and offsetMax stays 50.
  const Vector2 delta = offset - offsetMin();
  sizeDelta_ -= delta;
  anchoredPosition_ += delta * (Vector2(1.0f) - pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
  const Vector2 delta = offset - offsetMax();
  sizeDelta_ += delta;
  // Moving by the pivot's share of the growth keeps offsetMin unchanged.
  anchoredPosition_ += delta * pivot_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const float parentSize = ParentCanvasRect(gameObject()).size()[i];
  // Anchored 0 to 1 in an 800-wide parent, a size of 300 stores -500, so the size holds only until
  // the parent or the anchors change.
  sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
}

}  // namespace engine
