#pragma once

#include <span>
#include <vector>

#include "game/softbody/SoftBodyLink.h"

namespace Norvane {

/// The order in which the link solver visits one body's links: the links sorted into waves, each
/// wave holding links that share no node, where a link's wave is one past the latest wave of any
/// earlier link on one of its nodes. Every node therefore sees its links' updates in exactly the
/// order of the list, so a pass in this order moves every node bit for bit as the pass in list
/// order does; but neighbours in the order no longer wait on each other's results (the list order
/// chains a link to the one before it through a shared node), so the processor overlaps them and
/// several links of a wave can share the lanes of one vector register.
class WaveSchedule {
 public:
  /// Rebuilds the order for `links`, whose node indices lie in [nodeBase, nodeBase + nodeCount).
  /// Links with a node outside that range come last, in list order, in a wave of their own.
  void Build(std::span<const SoftBodyLink> links, int nodeBase, int nodeCount);

  /// Link indices (relative to the span given to Build) in solving order, wave after wave.
  std::span<const int> order() const { return order_; }
  /// Number of waves (the longest chain of links that must run one after another).
  int waveCount() const { return static_cast<int>(waveStart_.size()) - 1; }
  /// The links of wave w, in list order.
  std::span<const int> wave(int w) const;

 private:
  std::vector<int> order_;
  std::vector<int> waveStart_{0};  // wave w is order_[waveStart_[w], waveStart_[w + 1])
  std::vector<int> wave_;          // scratch: wave of each link
  std::vector<int> nodeWave_;      // scratch: latest wave that touched each node
};

}  // namespace Norvane
