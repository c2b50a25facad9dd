#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

/// An experiment with positions held as a truncated whole part plus a remainder. Its commands
/// ("Sum", "Sum2") run from the tools (softcar-tool run-command); it does nothing in the game loop.
class TestTrunk : public engine::Component {
 public:
  struct Node {
    glm::vec3 position{0.0f};
    glm::vec3 prevPosition{0.0f};
    glm::vec3 tenPosition{0.0f};
    glm::vec3 tenPrevPosition{0.0f};
  };

  Node nodeA;
  Node nodeB;
  Node nodeA2;
  Node nodeB2;

  /// Logs the difference of nodeB and nodeA (whole parts, then with remainders) and steps nodeA2
  /// and nodeB2 0.0001 towards each other along it, keeping only the remainders' fractions.
  void Sum();
  /// Logs "SUm2" and the float -1.1 - trunc(1.1).
  void Sum2();

  const char* TypeName() const override { return "TestTrunk"; }
};
