#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

/// The on-screen controls (virtual buttons and axes by name) a component reads, registered with the
/// input module while the component is enabled: call Enable from OnEnable and Disable from
/// OnDisable. The on-screen sticks and buttons show only what some enabled component reads; the
/// keyboard and scripted input reach every control regardless.
class ControlReaders {
 public:
  explicit ControlReaders(std::initializer_list<const char*> names) : names_(names) {}

  void Enable();
  void Disable();

 private:
  std::vector<const char*> names_;
  bool enabled_ = false;
};

}  // namespace engine
