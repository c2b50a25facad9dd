#pragma once

#include <span>
#include <vector>

#include "game/softbody/SoftBodyLink.h"

namespace Norvane {

/// The order in which the link solver visits one body's links: the links sorted into waves, each
/// wave holding links that share no node, where a link's wave is one past the latest wave of any
/// earlier link on either of its nodes. Every node therefore sees its links' updates in exactly the
/// order of the link list, so a pass in this order moves every node bit for bit as the pass in list
/// order does; but neighbours in the order no longer wait on each other's results, which lets the
/// processor overlap them (the list order chains a link to the one before it through a shared node).
class LinkSchedule {
 public:
  /// Rebuilds the order for `links`, whose node indices lie in [nodeBase, nodeBase + nodeCount).
  /// Links pointing outside that range keep their list position relative to each other and come
  /// last (the solver skips nothing on their account).
  void Build(std::span<const SoftBodyLink> links, int nodeBase, int nodeCount);

  /// Link indices (relative to the span given to Build) in solving order.
  std::span<const int> order() const { return order_; }
  /// Number of waves (the longest chain of links that must run one after another).
  int waveCount() const { return waveCount_; }

 private:
  std::vector<int> order_;
  std::vector<int> wave_;       // scratch: wave of each link
  std::vector<int> nodeWave_;   // scratch: latest wave that touched each node
  std::vector<int> waveStart_;  // scratch: counting sort
  int waveCount_ = 0;
};

}  // namespace Norvane
