#pragma once

namespace Norvane {

/// A component on a soft body's object that the body's build initialises once the body is
/// registered with its manager, before the node colliders are added: the soft-body-native car's
/// controller, which binds its wheels and cameras to the body's nodes.
class SoftBodyBuildHook {
 public:
  virtual ~SoftBodyBuildHook() = default;
  virtual void Init() = 0;
};

}  // namespace Norvane
