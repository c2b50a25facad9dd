// Pose sync of the physics world: solids and bodies before every query and step, triggers layer by
// layer before the queries that walk them.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PhysicsWorld::SyncTransforms() {
  SyncLayers(~std::uint32_t{0});
}

void PhysicsWorld::SyncTransforms(LayerMask mask, QueryTriggerInteraction triggers) {
  SyncForQuery(mask, HitsTriggers(triggers));
}

void PhysicsWorld::SyncForQuery(LayerMask mask, bool hitTriggers) {
  SyncLayers(hitTriggers ? mask.value : 0u);
}

void PhysicsWorld::SyncFor(const Collider& collider) {
  SyncLayers(TriggerLayersOf(collider));
}

std::uint32_t PhysicsWorld::TriggerLayersOf(const Collider& collider) const {
  if (collider.world_ != this || collider.list_ == kSolids) return 0;
  // The layer of its list: should its object have changed layers, the refile that comes first
  // syncs it as it moves it to its new list.
  return 1u << collider.list_;
}

void PhysicsWorld::SyncLayers(std::uint32_t layers) {
  for (std::size_t i = 0; i < watched_.size(); ++i) {
    if (watched_[i]->ShapeOutdated()) Rebuild(*watched_[i]);
  }
  const std::uint64_t worldStamp = runtime_.world().changeStamp();
  // Nothing moved since these layers were last synced (the common case of many queries in a row).
  if (worldStamp == freshStamp_ && (layers & ~freshLayers_) == 0) return;
  if (worldStamp != freshStamp_) {
    freshStamp_ = worldStamp;
    freshLayers_ = 0;
  }
  freshLayers_ |= layers;
  bool moved = false;
  if (syncedStamp_[kSolids] != worldStamp) {
    // Bodies first: their colliders' places in the compound are relative to them.
    for (Rigidbody* body : bodies_) {
      if (body->transform().changeStamp() != body->syncedStamp_) {
        TeleportBody(*body);
        moved = true;
      }
    }
    moved |= SyncList(kSolids, worldStamp);
  }
  if (layers != 0 && triggerLists_ != 0) {
    moved |= RefileTriggers(worldStamp);
    for (std::uint32_t bits = layers & triggerLists_; bits != 0; bits &= bits - 1)
      moved |= SyncList(__builtin_ctz(bits), worldStamp);
  }
  if (moved) ++generation_;
}

bool PhysicsWorld::SyncList(int list, std::uint64_t worldStamp) {
  std::uint64_t& synced = syncedStamp_[static_cast<std::size_t>(list)];
  if (synced == worldStamp) return false;
  synced = worldStamp;
  bool moved = false;
  std::vector<Entry>& entries = lists_[static_cast<std::size_t>(list)];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    if (entry.transform->changeStamp() != entry.stamp) {
      SyncCollider(entry);
      moved = true;
    }
  }
  return moved;
}

bool PhysicsWorld::RefileTriggers(std::uint64_t worldStamp) {
  // Every layer change moves the world stamp, so nothing changed layers since the last check when
  // it stayed the same.
  if (refiledStamp_ == worldStamp) return false;
  refiledStamp_ = worldStamp;
  bool moved = false;
  for (std::uint32_t bits = triggerLists_; bits != 0; bits &= bits - 1) {
    const int list = __builtin_ctz(bits);
    std::vector<Entry>& entries = lists_[static_cast<std::size_t>(list)];
    for (std::size_t i = 0; i < entries.size();) {
      const int layer = entries[i].object->layer();
      if (layer == list) {
        ++i;
        continue;
      }
      // The list's last entry takes slot i; the moved one is synced (and re-treed) at once.
      Collider& collider = *entries[i].collider;
      PutIn(collider, layer, TakeOut(collider));
      SyncCollider(EntryOf(collider));
      moved = true;
    }
  }
  return moved;
}

}  // namespace engine
