#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Runtime;

/// The scene objects of one runtime and their lifecycle: creation, activation, the callback
/// passes in creation order, deferred and immediate destruction, and scene-wide lookups.
class World {
 public:
  explicit World(Runtime& runtime);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  /// Destroys at the end of the frame (a GameObject with its children, or a single component).
  void Destroy(Object& object);
  void DestroyImmediate(Object& object);
  /// Keeps a root object (and its children) alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  /// While a creation batch is open, Awake and OnEnable of newly created components wait until the
  /// outermost batch closes, then run in creation order (so a whole template is built first).
  void BeginCreationBatch();
  void EndCreationBatch();

  // The frame's passes (called by the runtime).
  void RunPendingStarts();
  void DispatchFixedUpdate();
  void DispatchUpdate();
  void DispatchLateUpdate();
  void DispatchOnGUI();
  /// `OnDrawGizmos` on every active component (also data components), `before` ahead of each.
  void DispatchOnDrawGizmos(const std::function<void()>& before);
  void FlushDestroys();
  /// Destroys every object not kept across loads.
  void UnloadScene();
  void DestroyEverything();

  /// Root objects in scene order.
  const std::vector<Transform*>& roots() const { return roots_; }
  /// Every live component in creation order (null entries are destroyed ones).
  const std::vector<Component*>& components() const { return components_; }

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_) {
      if (!c || c->destroyPending_) continue;
      if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy())) {
        out.push_back(t);
      }
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_) {
      if (!c || c->destroyPending_) continue;
      if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy())) return t;
    }
    return nullptr;
  }
  GameObject* FindObject(std::string_view name) const;

  std::uint64_t NextChangeStamp() { return ++changeStamp_; }
  std::uint64_t changeStamp() const { return changeStamp_; }
  Runtime& runtime() const { return runtime_; }

  // Used by GameObject, Component and Transform.
  void OnAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
  void OnEnabledChanged(Component& component);
  void OnParentChanged(Transform& child, Transform* oldParent);

 private:
  void Activate(Component& c);
  void Deactivate(Component& c);
  void QueueStart(Component& c);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Release(GameObject& object);
  template <class F>
  void Dispatch(F&& call);

  Runtime& runtime_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // storage; order does not matter
  std::vector<Transform*> roots_;                     // scene order
  std::vector<Component*> components_;                // creation order
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> pendingAwakes_;
  std::vector<Ref<Object>> pendingDestroys_;
  std::uint64_t changeStamp_ = 0;
  int creationBatchDepth_ = 0;
  bool componentsNeedCompaction_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
