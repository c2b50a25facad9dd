#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/LayerMask.h"

class btCollisionObject;

namespace engine::physics_detail {

/// The trigger colliders' broadphase entries, one bounding-volume tree per layer, kept out of the
/// dynamics world's broadphase: triggers meet nothing in the dynamics step, and a query walks only
/// the trees of the layers in its mask, so thousands of masked-out triggers (a soft body's node
/// spheres) cost a query nothing.
///
/// Each entry is a broadphase proxy whose client object is the collider's collision object, as in
/// the dynamics world's broadphase, so the same leaf visitors serve both. A tree leaf keeps a
/// margin around its box: a move that stays inside it leaves the tree as it is.
class TriggerTrees {
 public:
  /// How far a leaf's box reaches beyond the shape's box (Bullet's broadphase uses the same).
  static constexpr btScalar kMargin = btScalar(0.05);

  TriggerTrees();
  ~TriggerTrees();
  TriggerTrees(const TriggerTrees&) = delete;
  TriggerTrees& operator=(const TriggerTrees&) = delete;

  /// Adds an entry for `object` with the box lo..hi to the tree of `layer` (0..31).
  std::unique_ptr<btDbvtProxy> Insert(int layer, btCollisionObject& object, const btVector3& lo,
                                      const btVector3& hi);
  /// Moves the entry to the box lo..hi (re-inserted only when the box leaves the leaf's margin).
  void Update(btDbvtProxy& proxy, const btVector3& lo, const btVector3& hi);
  /// Takes the entry out of its tree.
  void Remove(btDbvtProxy& proxy);
  /// The layer whose tree holds the entry.
  static int LayerOf(const btDbvtProxy& proxy) { return proxy.stage; }

  /// Layers whose tree holds at least one entry.
  std::uint32_t layers() const { return layers_; }
  /// The tree of a layer, or null when it was never used.
  const btDbvt* tree(int layer) const { return trees_[static_cast<std::size_t>(layer)].get(); }

  /// Calls f(tree) for every non-empty tree of a layer in `mask`.
  template <class F>
  void ForEachTree(LayerMask mask, F&& f) const {
    for (std::uint32_t bits = layers_ & mask.value; bits != 0; bits &= bits - 1) {
      f(*trees_[static_cast<std::size_t>(__builtin_ctz(bits))]);
    }
  }

  /// A little rebalancing of every tree (once per physics step).
  void Optimize();

 private:
  std::array<std::unique_ptr<btDbvt>, 32> trees_;
  std::uint32_t layers_ = 0;
};

}  // namespace engine::physics_detail
