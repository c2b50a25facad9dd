#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/VolumeComponent.h"

namespace engine {

/// A set of post-processing effects (at most one of each type), shared by the volumes that use it.
class VolumeProfile : public ScriptableObject {
 public:
  explicit VolumeProfile(std::string name = {}) { SetName(std::move(name)); }
  static std::shared_ptr<VolumeProfile> Create(std::string name = {}) {
    return std::make_shared<VolumeProfile>(std::move(name));
  }

  const std::vector<std::shared_ptr<VolumeComponent>>& components() const { return components_; }

  /// The effect of type T, added when missing.
  template <class T>
  T& Add() {
    if (T* existing = Get<T>()) return *existing;
    auto effect = std::make_shared<T>();
    T& ref = *effect;
    components_.push_back(std::move(effect));
    return ref;
  }
  /// The effect of type T, or null.
  template <class T>
  T* Get() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  /// Sets `out` to the effect of type T; false (and null) when the profile has none.
  template <class T>
  bool TryGet(T*& out) const {
    out = Get<T>();
    return out != nullptr;
  }
  template <class T>
  bool Has() const {
    return Get<T>() != nullptr;
  }
  template <class T>
  void Remove() {
    std::erase_if(components_, [](const auto& c) { return dynamic_cast<T*>(c.get()) != nullptr; });
  }

 private:
  std::vector<std::shared_ptr<VolumeComponent>> components_;
};

}  // namespace engine
