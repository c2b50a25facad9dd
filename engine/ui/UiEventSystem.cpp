/*
 * Turns a pointer position and button state into enter, exit, down, drag, up and click calls on
 * controls. BeforeUpdate polls the provider and passes a change on to PointerMove, PointerDown or
 * PointerUp. These find the control under the pointer by testing the canvases' graphics, and share
 * the record of the hovered control, the pressed control and the last position. A press keeps its
 * control and camera until release, so drags continue outside the control.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

struct Hit {
  Graphic* graphic;
  const Camera* camera;
};

std::vector<Hit> HitsTopFirst(const Vector2& p) {
  std::vector<Canvas*> roots;
  for (Canvas* c : RenderWorld::Current().canvases()) {
    if (c->isRootCanvas()) roots.push_back(c);
  }
  // Stable, so canvases with equal sortingOrder keep their listed order, and after the reversal
  // below the later one is hit first. With orders 0 and 5, the hits of 5 come ahead.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::vector<Hit> hits;
  std::vector<Graphic*> graphics;
  for (const Canvas* canvas : roots) {
    graphics.clear();
    canvas->CollectGraphics(graphics);
    const Camera* camera = canvas->eventCamera();
    for (Graphic* g : graphics) {
      if (!g->raycastTarget() || !g->isActiveAndEnabled() || !CanvasGroup::BlocksRaycasts(g->gameObject()))
        continue;
      if (g->Raycast(p, camera)) hits.push_back({g, camera});
    }
  }
  std::reverse(hits.begin(), hits.end());
  return hits;
}

}  // namespace

UiEventSystem::UiEventSystem(Runtime& /*runtime*/) {}

UiEventSystem& UiEventSystem::Current() {
  return Runtime::Current().Module<UiEventSystem>();
}

std::vector<Graphic*> UiEventSystem::RaycastAll(const Vector2& screenPosition) const {
  std::vector<Graphic*> out;
  for (const Hit& h : HitsTopFirst(screenPosition)) out.push_back(h.graphic);
  return out;
}

Graphic* UiEventSystem::Raycast(const Vector2& screenPosition) const {
  const auto hits = HitsTopFirst(screenPosition);
  return hits.empty() ? nullptr : hits.front().graphic;
}

bool UiEventSystem::IsPointerOverGameObject() const {
  return havePointer_ && Raycast(position_) != nullptr;
}

Selectable* UiEventSystem::ControlAt(const Vector2& screenPosition, const Camera** camera) const {
  const auto hits = HitsTopFirst(screenPosition);
  if (hits.empty()) return nullptr;
  if (camera) *camera = hits.front().camera;
  // Just the topmost graphic counts: if no Selectable is found from it upwards, the result is null
  // even when a control lies beneath.
  return hits.front().graphic->gameObject().GetComponentInParent<Selectable>();
}

void UiEventSystem::SetHovered(Selectable* control, const PointerEventData& data) {
  Selectable* old = hovered_.get();
  if (old == control) return;
  if (old) {
    // The flag changes ahead of its callback, so a handler that asks isPointerInside() gets the
    // new state; the old control is left before the new one is entered.
    old->pointerInside_ = false;
    old->OnPointerExit(data);
  }
  hovered_ = control;
  if (control) {
    control->pointerInside_ = true;
    control->OnPointerEnter(data);
  }
}

void UiEventSystem::PointerMove(const Vector2& screenPosition) {
  const Vector2 delta = havePointer_ ? screenPosition - position_ : Vector2(0.0f);
  position_ = screenPosition;
  havePointer_ = true;
  const Camera* camera = nullptr;
  Selectable* over = ControlAt(screenPosition, &camera);
  SetHovered(over, PointerEventData{screenPosition, pressPosition_, delta, camera});
  if (!held_) return;
  // Drags go to the control that took the press, not the hovered one, and a button held without
  // movement sends none.
  if (Selectable* p = pressed_.get(); p && delta != Vector2(0.0f)) {
    p->OnDrag(PointerEventData{screenPosition, pressPosition_, delta, pressCamera_});
  }
}

void UiEventSystem::PointerDown(const Vector2& screenPosition) {
  // Hover is brought up to date first, so a pointer that lands on a new spot enters the control
  // before pressing it.
  if (!havePointer_ || position_ != screenPosition) PointerMove(screenPosition);
  held_ = true;
  pressPosition_ = screenPosition;
  pressCamera_ = nullptr;
  Selectable* control = ControlAt(screenPosition, &pressCamera_);
  pressed_ = control;
  if (control) {
    control->pointerDown_ = true;
    control->OnPointerDown(PointerEventData{screenPosition, pressPosition_, Vector2(0.0f), pressCamera_});
  }
  if (auto* gui = Runtime::Current().FindModule<ImmediateGui>()) gui->PointerDown(screenPosition);
}

void UiEventSystem::PointerUp(const Vector2& screenPosition) {
  if (!havePointer_ || position_ != screenPosition) PointerMove(screenPosition);
  held_ = false;
  const PointerEventData data{screenPosition, pressPosition_, Vector2(0.0f), pressCamera_};
  Selectable* control = pressed_.get();
  // Cleared before the callbacks, so the press is already over when a handler runs.
  pressed_.reset();
  if (control) {
    control->pointerDown_ = false;
    control->OnPointerUp(data);
    // The hit test is repeated after OnPointerUp; a release over something else gives no click.
    if (ControlAt(screenPosition, nullptr) == control) control->OnPointerClick(data);
  }
  if (auto* gui = Runtime::Current().FindModule<ImmediateGui>()) gui->PointerUp(screenPosition);
}

void UiEventSystem::BeforeUpdate() {
  if (!provider_) return;
  Vector2 position;
  bool down = false;
  if (!provider_(position, down)) return;
  // held_ is the button state from the previous poll. A poll sends one call at most, since
  // PointerDown and PointerUp do any needed move themselves.
  if (down && !held_) {
    PointerDown(position);
  } else if (!down && held_) {
    PointerUp(position);
  } else if (!havePointer_ || position != position_) {
    PointerMove(position);
  }
}

void UiEventSystem::SceneUnloaded() {
  // No exit or up callbacks are sent. With held_ false, a button still down at the next poll
  // counts as a new press.
  pressed_.reset();
  hovered_.reset();
  held_ = false;
}

}  // namespace engine
