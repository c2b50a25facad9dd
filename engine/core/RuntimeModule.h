#pragma once

namespace engine {

class Runtime;

/// A service of the runtime that lives as long as the runtime (the physics world, input, the
/// preference store, the audio and render models, ...). Modules are created on first use through
/// `Runtime::Module<T>()`, get the frame's hooks in creation order, and are destroyed in reverse
/// order after every scene object is gone.
class RuntimeModule {
 public:
  virtual ~RuntimeModule() = default;

  /// Start of a frame, before any fixed step (input reads its events here).
  virtual void BeginFrame() {}
  /// After every component's FixedUpdate of one fixed step (the physics world steps here).
  virtual void AfterFixedUpdate() {}
  /// Before the frame's Update pass (pointer events over colliders are sent here).
  virtual void BeforeUpdate() {}
  /// After LateUpdate, before the GUI pass.
  virtual void AfterLateUpdate() {}
  /// End of the frame, after destroys and scene loads (input clears its edges here).
  virtual void EndFrame() {}
  /// After the objects of the old scene were destroyed by a scene load, before the new one loads.
  virtual void SceneUnloaded() {}
};

}  // namespace engine
