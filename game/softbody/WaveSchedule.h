#pragma once

#include <span>
#include <vector>

#include "game/softbody/SoftBodyLink.h"
#include "game/softbody/SoftBodyTriangle.h"

namespace Norvane {

/// The order in which a pass visits items that each update a few nodes (the solver's links, the
/// collision pass's faces): the items sorted into waves, each wave holding items that share no
/// node, where an item's wave is one past the latest wave of any earlier item on one of its nodes.
/// Every node therefore sees its items' updates in exactly the order of the list, so a pass in
/// this order moves every node bit for bit as the pass in list order does. Neighbours in the order
/// no longer wait on each other's results, which lets the processor overlap them, and the items of
/// one wave may run on several threads at once.
class WaveSchedule {
 public:
  /// Rebuilds the order for `links`, whose node indices lie in [nodeBase, nodeBase + nodeCount).
  void Build(std::span<const SoftBodyLink> links, int nodeBase, int nodeCount);
  /// The same for faces.
  void Build(std::span<const SoftBodyTriangle> faces, int nodeBase, int nodeCount);

  /// Item indices (relative to the span given to Build) in solving order, wave after wave.
  std::span<const int> order() const { return order_; }
  /// Number of waves (the longest chain of items that must run one after another).
  int waveCount() const { return static_cast<int>(waveStart_.size()) - 1; }
  /// The items of wave w, in list order.
  std::span<const int> wave(int w) const;

 private:
  /// `nodesOf(i, nodes)` writes item i's node indices and returns how many.
  template <class NodesOf>
  void BuildFrom(std::size_t count, int nodeBase, int nodeCount, const NodesOf& nodesOf);

  std::vector<int> order_;
  std::vector<int> waveStart_{0};  // wave w is order_[waveStart_[w], waveStart_[w + 1])
  std::vector<int> wave_;          // scratch: wave of each item
  std::vector<int> nodeWave_;      // scratch: latest wave that touched each node
};

}  // namespace Norvane
