#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

class CarPart;

/// A connection point of a car part: one node of the part's truss, with a joint type. Owned by its
/// part's `connectors` list; `parentPart` points back at that part.
class CarConnector {
 public:
  enum class ConnectorType : std::int32_t { Hinge = 0, Fixed = 1, Spring = 2, Ball = 3, Slider = 4 };

  CarConnector(std::string name, const std::shared_ptr<CarPart>& parentPart, int nodeIndex,
               ConnectorType type);

  std::string name;                   ///< the named node set or template entry it came from
  std::weak_ptr<CarPart> parentPart;  ///< the part whose list holds it
  int nodeIndex = 0;                  ///< a node of the parent part's truss
  glm::vec3 localPosition{0.0f};      ///< never set
  glm::vec3 localRotation{0.0f};      ///< never set
  ConnectorType type = ConnectorType::Hinge;
  float strength = 1000.0f;
  bool isActive = true;

  /// The node's truss position scaled by the part's scale (per component), turned by the part's
  /// rotation (its matrix form, not normalised, so the all-zero quaternion of a new part leaves the
  /// offset unchanged) and moved by the part's position. Zero without a part, a truss, or when
  /// `nodeIndex` is not a node of the truss.
  glm::vec3 GetWorldPosition() const;
};
