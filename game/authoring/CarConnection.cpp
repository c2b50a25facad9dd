/*
 * Joins two connectors, sharing ownership of them and of their parts, and measures the distance
 * between them.
 */
#include "game/authoring/CarConnection.h"

#include <glm/geometric.hpp>
#include <utility>

#include "game/authoring/CarConnector.h"
#include "game/authoring/CarPart.h"

CarConnection::CarConnection(std::shared_ptr<CarConnector> c1, std::shared_ptr<CarConnector> c2)
    : connector1(std::move(c1)), connector2(std::move(c2)) {
  // A null connector, or one whose part is gone, leaves the part null.
  if (connector1) part1 = connector1->parentPart.lock();
  if (connector2) part2 = connector2->parentPart.lock();
}

float CarConnection::GetDistance() const {
  const glm::vec3 a = connector1 ? connector1->GetWorldPosition() : glm::vec3(0.0f);
  const glm::vec3 b = connector2 ? connector2->GetWorldPosition() : glm::vec3(0.0f);
  return glm::distance(a, b);
}
