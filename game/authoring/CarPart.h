#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/authoring/CarConnector.h"

class OvTruss;

/// One truss part of an assembled car: a truss asset (not owned), its placement and the
/// connectors made from its node sets. `mass`, `isBreakable`, `breakForce`, `partColor` and
/// `showConnectors` are data for editors; no operation reads them.
class CarPart {
 public:
  CarPart(std::string name, std::shared_ptr<OvTruss> truss);

  std::string name;
  std::shared_ptr<OvTruss> truss;
  glm::vec3 position{0.0f};
  glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};  ///< all zero at construction (w, x, y, z)
  glm::vec3 scale{1.0f};
  bool isActive = true;
  std::vector<std::shared_ptr<CarConnector>> connectors;
  float mass = 100.0f;
  bool isBreakable = true;
  float breakForce = 5000.0f;
  engine::Color partColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool showConnectors = true;
};
