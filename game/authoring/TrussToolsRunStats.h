#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/RuntimeModule.h"

class OvTruss;

namespace engine {
class Runtime;
}  // namespace engine

/// The run report's "trussTools" section: what the screen-space truss visualiser and the collider
/// synchroniser of the scene show (buttons, lines, selection, handle; truss objects and spheres),
/// and how far the edits moved the trusses they were given since the tool started ("trusses":
/// count, "movedNodes" and "changedRestLengths" by more than 0.1 mm, "maxNodeShift" in metres).
class TrussToolsRunStats : public engine::RuntimeModule {
 public:
  explicit TrussToolsRunStats(engine::Runtime& runtime);

  /// Keeps the truss's node positions and rest lengths as they are now, to compare at the end.
  void Watch(const std::shared_ptr<OvTruss>& truss);

 private:
  struct Snapshot {
    std::weak_ptr<OvTruss> truss;
    std::vector<glm::vec3> nodes;
    std::vector<float> restLengths;
  };
  void Write(nlohmann::json& section) const;

  std::vector<Snapshot> watched_;
};
