#pragma once

#include <memory>

class CarConnector;
class CarPart;

/// A joint between two connectors. The parts are those of the connectors at construction.
class CarConnection {
 public:
  CarConnection(std::shared_ptr<CarConnector> connector1, std::shared_ptr<CarConnector> connector2);

  std::shared_ptr<CarConnector> connector1;
  std::shared_ptr<CarConnector> connector2;
  std::shared_ptr<CarPart> part1;
  std::shared_ptr<CarPart> part2;
  bool isActive = true;
  float strength = 1000.0f;

  /// Distance between the two connectors' world positions.
  float GetDistance() const;
};
