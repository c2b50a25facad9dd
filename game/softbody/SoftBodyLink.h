#pragma once

namespace Norvane {

/// One damped spring between two nodes. In a body's spawn list the node indices are local truss
/// indices; in the manager's global array they are global node indices. `index` is always the
/// link's index in its truss.
struct SoftBodyLink {
  int nodeA = 0;
  int nodeB = 0;
  float restLength = 0.0f;           ///< metres; changes by plastic creep in the global array only
  float plasticityThreshold = 0.0f;  ///< length deviation beyond which the rest length creeps
  float stiffness = 0.0f;            ///< already multiplied by the body's stiffness modifier
  float damping = 0.0f;
  int index = 0;

  SoftBodyLink() = default;
  SoftBodyLink(int a, int b, float rest, int linkIndex, float plasticity, float k, float d)
      : nodeA(a),
        nodeB(b),
        restLength(rest),
        plasticityThreshold(plasticity),
        stiffness(k),
        damping(d),
        index(linkIndex) {}
};

}  // namespace Norvane
