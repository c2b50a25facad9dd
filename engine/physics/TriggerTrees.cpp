/*
 * Keeps trigger boxes in one Bullet tree per layer, created on first use, with a bit mask of the
 * trees that hold entries. Insert hands the caller a proxy carrying its leaf and layer, and Update
 * and Remove find the tree through it, so the proxy must stay alive until Remove.
 */
#include "engine/physics/TriggerTrees.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::physics_detail {

TriggerTrees::TriggerTrees() = default;

TriggerTrees::~TriggerTrees() = default;

std::unique_ptr<btDbvtProxy> TriggerTrees::Insert(int layer, btCollisionObject& object, const btVector3& lo,
                                                  const btVector3& hi) {
  auto proxy = std::make_unique<btDbvtProxy>(lo, hi, &object, 0, 0);
  std::unique_ptr<btDbvt>& tree = trees_[static_cast<std::size_t>(layer)];
  if (!tree) tree = std::make_unique<btDbvt>();
  btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
  volume.Expand(btVector3(kMargin, kMargin, kMargin));
  proxy->leaf = tree->insert(volume, proxy.get());
  proxy->stage = layer;
  layers_ |= 1u << layer;
  return proxy;
}

void TriggerTrees::Update(btDbvtProxy& proxy, const btVector3& lo, const btVector3& hi) {
  proxy.m_aabbMin = lo;
  proxy.m_aabbMax = hi;
  btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
  // Re-inserts (with the margin) only when the box left the leaf's.
  trees_[static_cast<std::size_t>(proxy.stage)]->update(proxy.leaf, volume, kMargin);
}

void TriggerTrees::Remove(btDbvtProxy& proxy) {
  btDbvt& tree = *trees_[static_cast<std::size_t>(proxy.stage)];
  tree.remove(proxy.leaf);
  proxy.leaf = nullptr;
  // An emptied tree stays allocated for the next Insert; clearing its bit is what makes walks skip
  // it.
  if (!tree.m_root) layers_ &= ~(1u << proxy.stage);
}

void TriggerTrees::Optimize() {
  // Clears the lowest set bit each round: 0b1010 visits layer 1, then layer 3.
  for (std::uint32_t bits = layers_; bits != 0; bits &= bits - 1) {
    btDbvt& tree = *trees_[static_cast<std::size_t>(__builtin_ctz(bits))];
    // 35 leaves give 1 + 3 = 4 passes.
    tree.optimizeIncremental(1 + tree.m_leaves / 10);
  }
}

}  // namespace engine::physics_detail
