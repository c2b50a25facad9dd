#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// Weak handle to an Object: tests false once the target is destroyed, and `get()` then returns null.
/// Copyable and cheap; it never keeps the target alive.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) : ptr_(target) {  // NOLINT(google-explicit-constructor)
    if (target) life_ = static_cast<const Object*>(target)->liveness();
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const std::shared_ptr<U>& target) : Ref(target.get()) {}  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT(google-explicit-constructor)

  explicit operator bool() const { return ptr_ != nullptr && life_ && life_->alive; }
  T* get() const { return static_cast<bool>(*this) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  /// The raw target even when destroyed (for identity comparisons only).
  T* raw() const { return ptr_; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<const detail::Liveness> life_;
};

}  // namespace engine
