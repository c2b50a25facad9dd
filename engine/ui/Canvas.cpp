/*
 * Maps between canvas units, screen pixels and world space, and gathers the graphics to draw. The
 * render mode picks the branch in most of these calculations, and the scale factor links canvas
 * size to screen size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Adds an object's own graphics before its children's, so parents lie beneath them. An inactive
// object cuts off its whole subtree.
void Collect(const GameObject& object, std::vector<Graphic*>& out) {
  if (!object.activeSelf()) return;
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled() && !g->IsDestroyed()) out.push_back(g);
  }
  for (int i = 0; i < object.childObjectCount(); ++i) Collect(object.childObject(i), out);
}

}  // namespace

Canvas::Canvas() {
  SetReceivesCallbacks(false);
}

// A disabled or destroyed world camera falls back to the main one, which may itself be null.
Camera* Canvas::eventCamera() const {
  if (renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = worldCamera_.get(); c && c->isActiveAndEnabled()) return c;
  return Camera::main();
}

float Canvas::scaleFactor() const {
  if (renderMode_ != RenderMode::WorldSpace) {
    if (const auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
      return scaler->ComputeScaleFactor(static_cast<float>(Screen::width()),
                                        static_cast<float>(Screen::height()));
    }
  }
  return scaleFactor_;
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = camera;
}

void Canvas::SetScaleFactor(float factor) {
  // The floor keeps the divisions in rootRect away from zero; a NaN fails the comparison and
  // becomes the floor too.
  scaleFactor_ = factor > 1e-4f ? factor : 1e-4f;
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parentObject(); o; o = o->parentObject()) {
    if (o->GetComponent<Canvas>()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (const GameObject* o = gameObject().parentObject(); o; o = o->parentObject()) {
    // Keeps climbing after a match, so the last canvas found is the top-most.
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  }
  return root;
}

Rect Canvas::rootRect() const {
  if (renderMode_ == RenderMode::WorldSpace) {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const Vector2 size = rt ? rt->sizeDelta() : Vector2(100.0f);
    return Rect(Vector2(0.0f), size);
  }
  // A 1920 pixel wide screen at scale 2 is 960 units wide.
  const float scale = scaleFactor();
  return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()) / scale,
              static_cast<float>(Screen::height()) / scale);
}

Vector3 Canvas::CanvasToWorld(const Vector2& canvasPoint) const {
  if (renderMode_ != RenderMode::WorldSpace) return Vector3(canvasPoint * scaleFactor(), 0.0f);
  const auto* rt = gameObject().GetComponent<RectTransform>();
  const Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f);
  const Rect r = rootRect();
  // Canvas space starts at a corner but local space at the pivot: with size 100 by 100 and pivot
  // 0.5, point (50, 50) becomes the local origin.
  return transform().TransformPoint(Vector3(canvasPoint - pivot * r.size(), 0.0f));
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
  Collect(gameObject(), out);
}

void Canvas::OnEnable() {
  // Remembered so that OnDisable leaves the same world it joined, even if the current one has
  // changed.
  world_ = &RenderWorld::Current();
  world_->Add(*this);
}

void Canvas::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

}  // namespace engine
