#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

namespace physics_detail {
struct Internals;
}  // namespace physics_detail

class Collider;
class PhysicsQueryContext;
class PhysicsWorld;

/// A free body simulated by the physics world: its solid colliders (on its object and below it)
/// form one compound shape; after each fixed step the body writes its pose to its transform.
/// Moving the transform by hand teleports the body (velocity kept). A kinematic body is moved only
/// by its transform or `MovePosition` / `MoveRotation` and pushes dynamic bodies without being
/// pushed. Defaults: mass 1, drag 0, angular drag 0.05, gravity on, not kinematic.
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  /// At least 1e-7.
  void SetMass(float mass);
  bool isKinematic() const { return kinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  /// Linear drag: the velocity shrinks by the factor (1 - drag x dt) every step. Likewise angular.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  /// Radians per second, world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);

  /// Ignored by kinematic bodies.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  /// The body's pose in the world (its transform's while it is not simulated).
  Vector3 position() const;
  Quaternion rotation() const;
  /// Kinematic bodies: reach this pose in the next step, moving (and pushing) on the way.
  /// Other bodies are placed there at once.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  /// Sweeps each collider's shape (convex shapes only) from its current pose along `direction`
  /// over `maxDistance` and returns every other collider it meets, nearest first, with one hit
  /// per collider. The body's own colliders are never reported; a collider already overlapping at
  /// the start is reported at distance 0.
  std::vector<RaycastHit> SweepTestAll(
      const Vector3& direction, float maxDistance = std::numeric_limits<float>::infinity(),
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

  const char* TypeName() const override { return "Rigidbody"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class PhysicsQueryContext;
  friend struct physics_detail::Internals;

  void BeforeStep(float dt);
  void AfterStep();

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> compoundColliders_;  // in child order
  std::uint64_t syncedStamp_ = 0;
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
  Vector3 velocity_{0.0f};  // kept while not simulated
  Vector3 angularVelocity_{0.0f};
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool useGravity_ = true;
};

}  // namespace engine
