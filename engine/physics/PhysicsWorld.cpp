#include "engine/physics/PhysicsWorld.h"

#include "engine/render/RenderWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsQueryContext.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTrees.h"
#include "engine/render/RenderWorld.h"

namespace engine {

using physics_detail::ToBt;

namespace {
// The physics world of the current runtime, looked up once: queries run thousands of times per
// step and the runtime's module table is a map. Cleared when that world goes.
struct CurrentCache {
  Runtime* runtime = nullptr;
  PhysicsWorld* world = nullptr;
};
CurrentCache currentCache;
}  // namespace

PhysicsWorld& PhysicsWorld::Current() {
  Runtime& runtime = Runtime::Current();
  if (currentCache.runtime == &runtime && currentCache.world) return *currentCache.world;
  PhysicsWorld& world = runtime.Module<PhysicsWorld>();
  currentCache = {&runtime, &world};
  return world;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
  syncedStamp_.fill(kNever);
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // Re-balancing a tenth of the moving tree per step (Bullet's default is a single pass) keeps
  // queries among many moving colliders cheap.
  broadphase_->m_dupdates = 10;
  triggers_ = std::make_unique<physics_detail::TriggerTrees>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get());
  // Still colliders keep their boxes until they are synced; the step refreshes only active bodies.
  dynamics_->setForceUpdateAllAabbs(false);
  dynamics_->setGravity(ToBt(gravity_));
  queries_ = std::make_unique<PhysicsQueryContext>(*this);
}

PhysicsWorld::~PhysicsWorld() {
  if (currentCache.world == this) currentCache = {};
  // Every scene object is gone before the modules; anything left is detached defensively.
  while (!bodies_.empty()) Unregister(*bodies_.back());
  for (std::vector<Entry>& entries : lists_) {
    while (!entries.empty()) Unregister(*entries.back().collider);
  }
  queries_.reset();
  triggers_.reset();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  runtime_.Module<RenderWorld>().SetParticleGravity(gravity);
  dynamics_->setGravity(ToBt(gravity));
  // Bullet updates only awake bodies; every body takes the new gravity (or keeps none) and wakes.
  for (Rigidbody* body : bodies_) {
    body->body_->setGravity(body->useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
    body->body_->activate(true);
  }
}

void PhysicsWorld::AfterFixedUpdate() {
  SyncLayers(0);  // triggers meet nothing in the dynamics
  if (bodies_.empty()) {
    // Nothing to simulate; the broadphase still does its upkeep (tree optimisation, still
    // colliders moving to its fixed tree) as the dynamics step would.
    broadphase_->calculateOverlappingPairs(dispatcher_.get());
    triggers_->Optimize();
    return;
  }
  const float dt = runtime_.time().fixedDeltaTime;
  if (!(dt > 0.0f)) return;
  for (Rigidbody* body : bodies_) body->BeforeStep(dt);
  dynamics_->stepSimulation(dt, 0, dt);
  for (Rigidbody* body : bodies_) body->AfterStep();
  triggers_->Optimize();
  ++generation_;
}

}  // namespace engine
