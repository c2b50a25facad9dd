#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
/// Shared flag that outlives its object, so weak handles can tell whether the target still exists.
struct Liveness {
  bool alive = true;
};
}  // namespace detail

/// Base of everything the game can hold a handle to: scene objects, components and assets.
/// An object has a name and a process-unique instance id. Once it is destroyed, every `Ref` to it
/// tests false.
class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }

  /// True once the object is gone (destroyed immediately, or at the end of the frame of a Destroy).
  bool IsDestroyed() const { return !liveness_->alive; }

  const std::shared_ptr<const detail::Liveness>& liveness() const { return livenessView_; }

 protected:
  Object();
  /// Marks the object as gone for every handle; called by the owner when it tears the object down.
  void MarkDestroyed() { liveness_->alive = false; }

 private:
  friend class ObjectAccess;
  std::string name_;
  int instanceId_;
  std::shared_ptr<detail::Liveness> liveness_;
  std::shared_ptr<const detail::Liveness> livenessView_;
};

/// Internal access for the engine's owners (scenes, asset stores).
class ObjectAccess {
 public:
  static void MarkDestroyed(Object& o) { o.MarkDestroyed(); }
};

/// A data asset made in the editor or at run time (trusses, catalogues). Held by shared pointer.
class ScriptableObject : public Object {
 public:
  ~ScriptableObject() override = default;
};

/// Creates a run-time asset of type T (the engine's "create instance").
template <class T, class... A>
std::shared_ptr<T> CreateInstance(A&&... args) {
  return std::make_shared<T>(std::forward<A>(args)...);
}

}  // namespace engine
