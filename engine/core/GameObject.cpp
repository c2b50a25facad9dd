/*
 * Keeps a scene object's own state and tells its world about changes to layer, active flag and
 * components. Parent and child lookups go through the transform, so the object holds no list of
 * children itself.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world) { SetName(std::move(name)); }

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return Runtime::Current().world().CreateObject(std::move(name)); }

GameObject* GameObject::Find(std::string_view name) { return Runtime::Current().world().FindObject(name); }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer {} is outside 0..31 (object \"{}\")", layer, name());
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  world_->NextChangeStamp();  // what is filed by layer (trigger trees) sees the change at its next sync
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parentObject()) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Must be read before the flag changes, because the world is handed the old state. Under an
  // inactive parent it is false both before and after.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  world_->OnActiveChanged(*this, was);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before OnAttached, since callbacks run by the world may ask for gameObject(). The
  // reference c survives the move, as only the pointer changes owner.
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  world_->OnAttached(c);
  return c;
}

int GameObject::childObjectCount() const { return transform_->childCount(); }

GameObject& GameObject::childObject(int index) const { return transform_->GetChild(index).gameObject(); }

GameObject* GameObject::parentObject() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

}  // namespace engine
