#pragma once

namespace Norvane {

/// One collision face: three node indices (local in a body's spawn list, global in the manager's
/// array).
struct SoftBodyTriangle {
  int nodeA = 0;
  int nodeB = 0;
  int nodeC = 0;

  SoftBodyTriangle() = default;
  SoftBodyTriangle(int a, int b, int c) : nodeA(a), nodeB(b), nodeC(c) {}
};

}  // namespace Norvane
