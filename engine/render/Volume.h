#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class VolumeProfile;
class RenderWorld;

/// A post-processing volume: applies its profile's effects everywhere (global) or near its
/// colliders (local), blended by `weight`; higher `priority` wins. The profile is used as it is:
/// changes to it act on every volume that holds it.
class Volume : public Component {
 public:
  Volume();

  const std::shared_ptr<VolumeProfile>& profile() const { return profile_; }
  void SetProfile(std::shared_ptr<VolumeProfile> profile) { profile_ = std::move(profile); }
  /// The same object as profile(): profiles are never copied behind the caller's back.
  const std::shared_ptr<VolumeProfile>& sharedProfile() const { return profile_; }
  void SetSharedProfile(std::shared_ptr<VolumeProfile> profile) { profile_ = std::move(profile); }

  bool isGlobal() const { return isGlobal_; }
  void SetIsGlobal(bool global) { isGlobal_ = global; }
  /// 0..1.
  float weight() const { return weight_; }
  void SetWeight(float weight);
  float priority() const { return priority_; }
  void SetPriority(float priority) { priority_ = priority; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<VolumeProfile> profile_;
  bool isGlobal_ = true;
  float weight_ = 1.0f;
  float priority_ = 0.0f;
  RenderWorld* world_ = nullptr;
};

}  // namespace engine
