/*
 * Owns the scene's objects and drives their components from Awake to OnDestroy. Attached
 * components enter a registry; activation runs Awake and OnEnable and queues Start, and the
 * per-frame passes then call the started ones in registry order. Destroy only marks and queues,
 * while FlushDestroys does the work and closes the gaps left in the registry. Callbacks may
 * create, destroy or switch off objects at nearly any point, so flags are set before a callback
 * runs and checked again afterwards, and queues are moved aside before they are walked.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

World::World(Runtime& runtime) : runtime_(runtime) {}

// Runs OnDestroy callbacks while the runtime's routines and modules still exist, since Runtime
// declares its world after them.
World::~World() { DestroyEverything(); }

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& go = *object;
  // The object's index in objects_, which lets Release remove it without a search.
  go.slot_ = objects_.size();
  objects_.push_back(std::move(object));
  auto transform = std::make_unique<Transform>();
  go.transform_ = transform.get();
  // Each object starts as a root; SetParent then takes it off this list through OnParentChanged.
  roots_.push_back(go.transform_);
  go.Attach(std::move(transform));
  // Passing false keeps the fresh local pose, so the object starts exactly at its parent's pose.
  if (parent) go.transform_->SetParent(parent, false);
  return go;
}

// ---- lifecycle -------------------------------------------------------------------------------

void World::OnAttached(Component& c) {
  // Position in the registry, so that removal can clear the entry directly. FlushDestroys
  // renumbers it.
  c.registryIndex_ = static_cast<int>(components_.size());
  components_.push_back(&c);
  if (!c.gameObject().activeInHierarchy()) return;  // created on its first activation
  // Inside a batch Awake waits for EndCreationBatch, so it can already find objects created later
  // in the same batch.
  if (creationBatchDepth_ > 0) {
    pendingAwakes_.emplace_back(&c);
    return;
  }
  Activate(c);
}

void World::Activate(Component& c) {
  if (c.IsDestroyed() || c.destroyPending_) return;
  if (!c.awoken_) {
    // Set before the call, so that a nested activation from inside Awake does not run it twice.
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed the component or switched its object off; OnEnable and Start must
    // not follow then.
    if (c.IsDestroyed() || c.destroyPending_ || !c.gameObject().activeInHierarchy()) return;
  }
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
  // Queued even when disabled: RunPendingStarts drops it, and enabling it later queues it again.
  QueueStart(c);
}

// enabledCalled_ pairs the callbacks: OnDisable runs only after an OnEnable, and once for each.
void World::Deactivate(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void World::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_ || !c.receivesCallbacks_) return;
  c.startQueued_ = true;
  pendingStarts_.emplace_back(&c);
}

// The caller passes the state from before the change, as the object already holds the new one. If
// an object with children A (on) and B (off itself) is switched off, A's components are
// deactivated while B and all below it are skipped.
void World::OnActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
  const bool now = object.activeInHierarchy();
  if (now == wasActiveInHierarchy) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // Objects below a child that is inactive itself do not change.
  const auto activeBelow = [&object](const GameObject* go) {
    for (; go != &object; go = go->parentObject()) {
      if (!go->activeSelf_) return false;
    }
    return true;
  };
  for (GameObject* go : subtree) {
    if (!activeBelow(go)) continue;
    // Index loop: Awake/OnEnable may add components.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (now) {
        Activate(c);
      } else {
        Deactivate(c);
        // Routines stop when the object goes inactive. Disabling just the component, in
        // OnEnabledChanged, leaves them running.
        runtime_.routines().StopAllOwnedBy(c);
      }
    }
  }
}

void World::OnEnabledChanged(Component& c) {
  if (!c.gameObject().activeInHierarchy()) return;
  if (c.enabled_) {
    if (!c.awoken_) return;  // Awake comes with the activation
    if (!c.enabledCalled_) {
      c.enabledCalled_ = true;
      c.OnEnable();
    }
    QueueStart(c);
  } else {
    Deactivate(c);
  }
}

// Only moves to or from the top level touch the root list; a move between two parents changes
// nothing here.
void World::OnParentChanged(Transform& child, Transform* oldParent) {
  if (!oldParent && child.parent_) {
    std::erase(roots_, &child);
  } else if (oldParent && !child.parent_) {
    roots_.push_back(&child);
  }
}

void World::BeginCreationBatch() { ++creationBatchDepth_; }

void World::EndCreationBatch() {
  // Batches nest, and only the outermost end wakes the components: a depth of 2 drops to 1 and
  // returns. An end without a begin is ignored.
  if (creationBatchDepth_ == 0 || --creationBatchDepth_ > 0) return;
  // Awake may create more objects (outside any batch): index loop over a list that may grow.
  auto pending = std::move(pendingAwakes_);
  pendingAwakes_.clear();
  for (auto& ref : pending) {
    // An earlier Awake in this loop may have destroyed or deactivated this one. An inactive
    // component gets its Awake on its first activation instead.
    if (Component* c = ref.get(); c && c->gameObject().activeInHierarchy()) Activate(*c);
  }
}

void World::RunPendingStarts() {
  if (pendingStarts_.empty()) return;
  // Starts queued by a Start land in the emptied list and wait for the next call.
  auto pending = std::move(pendingStarts_);
  pendingStarts_.clear();
  for (auto& ref : pending) {
    Component* c = ref.get();
    if (!c) continue;
    // Cleared before the checks, otherwise a component skipped below could not be queued again.
    c->startQueued_ = false;
    if (c->started_ || c->destroyPending_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it becomes active and enabled
    c->started_ = true;
    c->Start();
  }
}

// The count is taken once, so components added during the pass wait for a later one. Destroyed
// ones leave a null and the indices stay valid, which holds only while no callback triggers
// FlushDestroys, as that shrinks the list.
template <class F>
void World::Dispatch(F&& call) {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || !c->receivesCallbacks_ || !c->started_ || !c->enabled_ || c->destroyPending_) continue;
    if (!c->gameObject().activeInHierarchy()) continue;
    call(*c);
  }
}

void World::DispatchFixedUpdate() {
  Dispatch([](Component& c) { c.FixedUpdate(); });
}
void World::DispatchUpdate() {
  Dispatch([](Component& c) { c.Update(); });
}
void World::DispatchLateUpdate() {
  Dispatch([](Component& c) { c.LateUpdate(); });
}
void World::DispatchOnGUI() {
  Dispatch([](Component& c) { c.OnGUI(); });
}
// Unlike Dispatch, this does not test receivesCallbacks_. `before` runs once ahead of each
// component that draws, not once for the pass.
void World::DispatchOnDrawGizmos(const std::function<void()>& before) {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || !c->enabled_ || c->destroyPending_) continue;
    if (!c->gameObject().activeInHierarchy()) continue;
    before();
    c->OnDrawGizmos();
  }
}

// ---- destruction -----------------------------------------------------------------------------

void World::Destroy(Object& object) {
  if (object.IsDestroyed()) return;
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    if (c->isTransform_) {
      Log::Error("Destroying the transform component is not allowed; destroy the object instead");
      return;
    }
    if (c->destroyPending_) return;
    c->destroyPending_ = true;
  } else {
    // Assets: gone for every handle now; their memory goes with the last owner.
    ObjectAccess::MarkDestroyed(object);
    return;
  }
  pendingDestroys_.emplace_back(&object);
}

void World::DestroyImmediate(Object& object) {
  if (object.IsDestroyed()) return;
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    if (c->isTransform_) {
      Log::Error("Destroying the transform component is not allowed; destroy the object instead");
      return;
    }
    DestroyComponentNow(*c);
  } else {
    ObjectAccess::MarkDestroyed(object);
  }
}

void World::FlushDestroys() {
  // Repeats because an OnDestroy may queue further destroys.
  while (!pendingDestroys_.empty()) {
    auto pending = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& ref : pending) {
      // The handle is empty when the target already went, for instance along with its parent.
      if (Object* o = ref.get()) DestroyImmediate(*o);
    }
  }
  if (componentsNeedCompaction_) {
    std::erase(components_, nullptr);
    // Closing gaps shifts entries: in A, null, C the index of C goes from 2 to 1. A stale index
    // would make a later removal clear another component's entry.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = static_cast<int>(i);
    componentsNeedCompaction_ = false;
  }
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
  out.push_back(&root);
  // The list is also the work queue: it grows while it is read, starting at `root`. Parents
  // therefore come before their children.
  for (std::size_t i = out.size() - 1; i < out.size(); ++i) {
    for (Transform* child : out[i]->transform_->children_) out.push_back(&child->gameObject());
  }
}

void World::DestroyObjectNow(GameObject& object) {
  if (object.dying_) return;  // already on its way out (an OnDestroy destroying its own object)
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // The whole subtree is marked before any callback runs, so a callback that destroys part of it
  // returns at once instead of freeing it midway.
  for (GameObject* go : subtree) {
    go->destroyPending_ = true;
    go->dying_ = true;
  }
  // OnDisable for everything that was enabled, then OnDestroy for everything that woke up.
  for (GameObject* go : subtree) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      c.destroyPending_ = true;
      Deactivate(c);
    }
  }
  for (GameObject* go : subtree) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      runtime_.routines().StopAllOwnedBy(c);
      // Components that never woke get no OnDestroy. Clearing the flag first keeps it to one call.
      if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
      }
    }
  }
  // Detach the subtree from the rest of the hierarchy, then free it.
  Transform& top = object.transform();
  if (top.parent_) {
    std::erase(top.parent_->children_, &top);
    top.parent_->MarkChanged();
    top.parent_ = nullptr;
  } else {
    std::erase(roots_, &top);
  }
  // In reverse, so children are freed before their parents.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) Release(**it);
}

void World::Release(GameObject& go) {
  for (auto& c : go.components_) {
    // Cleared, not erased, because a dispatch pass may be walking the registry by index.
    if (c->registryIndex_ >= 0) components_[static_cast<std::size_t>(c->registryIndex_)] = nullptr;
    c->registryIndex_ = -1;
    ObjectAccess::MarkDestroyed(*c);
  }
  componentsNeedCompaction_ = true;
  ObjectAccess::MarkDestroyed(go);
  // Components first (their destructors may still look at the object), then the object itself.
  while (!go.components_.empty()) go.components_.pop_back();
  const std::size_t slot = go.slot_;
  // Fills the gap with the last object: of five, removing slot 1 moves slot 4 there. The move or
  // the pop below frees `go`, so it must not be used afterwards. The order of objects_ is not
  // kept.
  if (slot != objects_.size() - 1) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->slot_ = slot;
  }
  objects_.pop_back();
}

void World::DestroyComponentNow(Component& c) {
  if (c.gameObject().dying_) return;  // goes with its object
  c.destroyPending_ = true;
  Deactivate(c);
  runtime_.routines().StopAllOwnedBy(c);
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
  if (c.registryIndex_ >= 0) components_[static_cast<std::size_t>(c.registryIndex_)] = nullptr;
  c.registryIndex_ = -1;
  componentsNeedCompaction_ = true;
  ObjectAccess::MarkDestroyed(c);
  auto& list = c.gameObject().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  // Frees the component, so this has to be the last step that touches `c`.
  if (it != list.end()) list.erase(it);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object.transform().root().gameObject();
  if (root != &object) Log::Warning("DontDestroyOnLoad only works for root objects: keeping its root instead");
  root->dontDestroyOnLoad_ = true;
}

void World::UnloadScene() {
  // Handles, not pointers: an OnDestroy may destroy other roots (a manager its helper object).
  std::vector<Ref<GameObject>> roots;
  roots.reserve(roots_.size());
  for (Transform* root : roots_) roots.emplace_back(&root->gameObject());
  for (const Ref<GameObject>& root : roots) {
    GameObject* go = root.get();
    if (go && !go->dying_ && !go->dontDestroyOnLoad_) DestroyObjectNow(*go);
  }
  // Finishes destroys queued before or during the unload, and compacts the registry.
  FlushDestroys();
}

// Takes kept objects too. Pending Awakes and Starts are dropped first so that nothing wakes up
// during teardown, and the last root is read afresh each time because an OnDestroy may change the
// list.
void World::DestroyEverything() {
  tearingDown_ = true;
  pendingAwakes_.clear();
  pendingStarts_.clear();
  while (!roots_.empty()) DestroyObjectNow(roots_.back()->gameObject());
  pendingDestroys_.clear();
  components_.clear();
  componentsNeedCompaction_ = false;
}

GameObject* World::FindObject(std::string_view name) const {
  std::vector<const Transform*> stack;
  // Pushed in reverse so that they pop in order: with roots A (children A1, A2) and B, the search
  // visits A, A1, A2, B.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    GameObject& go = t->gameObject();
    // Skips everything below as well, since its children are not pushed.
    if (!go.activeInHierarchy() || go.destroyPending_) continue;
    if (go.name() == name) return &go;
    for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

}  // namespace engine
