#pragma once

#include "engine/core/Component.h"

/// An experiment: its command "test" gives the mesh on its own object the barycentric corner
/// colours of the wireframe-style look (BarycentricUtility::WithBarycentrics). Run from the tools
/// (softcar-tool run-command); it does nothing in the game loop.
class test : public engine::Component {
 public:
  /// Converts the mesh filter's mesh in place and hands it back to the filter; nothing without one.
  void tests();

  const char* TypeName() const override { return "test"; }
};
