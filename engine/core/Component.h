#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

/// Base of every piece of behaviour or data attached to a scene object. The engine calls the
/// lifecycle callbacks: `Awake` when the component is created on an active object (or when its
/// object is first activated), `OnEnable`/`OnDisable` as it becomes active and enabled or stops
/// being so, `Start` once before its first `FixedUpdate` or `Update`, the per-frame and per-step
/// callbacks while it is active and enabled, and `OnDestroy` when it goes.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  /// Fires OnEnable / OnDisable when the object is active.
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Starts a routine owned by this component; it runs until its first suspension at once and dies
  /// with the component or when the object is deactivated.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  /// Convenience lookups on the owning object.
  template <class T>
  T* GetComponent() const;

  /// Name of the registered component type ("Norvane::QB_SoftBody"), empty when not registered.
  virtual const char* TypeName() const { return ""; }

 protected:
  Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  /// The gizmo pass: debug shapes drawn with `Gizmos` (runs only while gizmos are shown).
  virtual void OnDrawGizmos() {}

  /// Engine data components (transforms, colliders, renderers) opt out of the per-frame dispatch.
  void SetReceivesCallbacks(bool receives) { receivesCallbacks_ = receives; }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  friend class PointerDispatch;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool startQueued_ = false;
  bool isTransform_ = false;
  bool receivesCallbacks_ = true;
  int registryIndex_ = -1;
};

}  // namespace engine

#include "engine/core/GameObject.h"
