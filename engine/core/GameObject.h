#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class World;

/// Flags of a scene object that the editor would use: hidden in the hierarchy, never saved.
enum class HideFlags : unsigned { None = 0, HideInHierarchy = 1, DontSave = 2, HideAndDontSave = 3 };

/// A named scene object: a transform, a layer (0..31), an active flag and a list of components.
/// Created and owned by the world of the current runtime; destroyed with `Destroy` (end of frame)
/// or `DestroyImmediate`.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  /// Creates an empty active object at the origin in the current runtime.
  static GameObject& Create(std::string name = "GameObject");
  /// First active object of that name scene-wide (depth-first in scene order), or null.
  static GameObject* Find(std::string_view name);

  Transform& transform() const { return *transform_; }

  int layer() const { return layer_; }
  void SetLayer(int layer);
  /// Marks scenery that never moves: baked lights cast the shadows of static objects (and of
  /// everything below a static object).
  bool isStatic() const { return isStatic_; }
  void SetStatic(bool isStatic) { isStatic_ = isStatic; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  HideFlags hideFlags() const { return hideFlags_; }
  void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Activating runs Awake (first time) and OnEnable of the components that become active;
  /// deactivating runs OnDisable and stops their routines.
  void SetActive(bool active);

  /// Adds a component; on an active object its Awake and OnEnable run before this returns.
  template <class T, class... A>
  T& AddComponent(A&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// This object first, then its children depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// This object first, then its parents upwards.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// The objects of the direct children, in sibling order, and the parent's object (or null).
  int childObjectCount() const;
  GameObject& childObject(int index) const;
  GameObject* parentObject() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  GameObject(World& world, std::string name);
  Component& Attach(std::unique_ptr<Component> component);

  World* world_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool isStatic_ = false;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool dontDestroyOnLoad_ = false;
  bool dying_ = false;  // being torn down by an immediate destroy
  std::size_t slot_ = 0;  // index in the world's storage
  HideFlags hideFlags_ = HideFlags::None;
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < childObjectCount(); ++i) {
    if (T* t = childObject(i).template GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (int i = 0; i < childObjectCount(); ++i) {
    for (T* t : childObject(i).template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parentObject()) {
    if (T* c = o->template GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine

#include "engine/core/Transform.h"
