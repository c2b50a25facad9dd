#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Collider;
class SphereCollider;
class Transform;
}  // namespace engine

namespace Norvane {

class QB_SoftBody;
class QB_SoftBodyManager;
class QB_Skidmarks;

/// The wheel of the soft-body-native car: a component on its own object, bound by `Init` to the
/// first node of a node set of the car's soft body. Every fixed step it looks for ground around
/// itself (a sphere overlap, then rays from its centre towards sample points on its rim), sums one
/// push from spring, damper, grip, brake, downforce and two stabilising terms, and adds that push
/// times the fixed step to its node's position in the soft-body manager's node array (a velocity
/// change of the push's size over the step). It spins its model, lays skid marks and plays its skid
/// sound. `QB_CarController` steers it (through `origin`), brakes it and pushes through it.
class QB_Wheel : public engine::Component {
 public:
  enum class Side : std::int32_t { Left = 0, Right = 1 };

  /// Scale of the model's spin.
  static constexpr float wheelRotationSpeed = 0.49f;
  /// Slots of the overlap query's result buffer.
  static constexpr int kNearbyColliderSlots = 10;

  QB_Wheel();
  ~QB_Wheel() override;

  // Editor-set.
  Side side = Side::Left;       ///< flips the sign of the spin
  float radius = 0.5f;          ///< overlap radius, ray length, rim radius, own trigger radius
  float springStrength = 80.0f;
  float damping = 8.0f;
  engine::Ref<QB_SoftBody> softBody;  ///< the body whose node carries the wheel
  float longitudinalFriction = 1.2f;  ///< enters only the standstill test of the rolling grip
  float lateralFriction = 3.5f;       ///< side grip factor
  engine::LayerMask groundLayer = engine::LayerMask::Nothing();  ///< what counts as ground
  float maxBrakeForce = 1000.0f;
  float downforceCoefficient = 2.5f;
  int contactSampleCount = 8;  ///< rim samples; a negative count reads as 0
  float antiRollForce = 15.0f;  ///< upward term per unit compression
  float stabilityForce = 25.0f;  ///< downward term per unit compression
  engine::Ref<engine::Transform> wheelModel;
  float slipThreshold = 0.5f;  ///< skid intensity above which marks are laid
  engine::Ref<engine::AudioSource> audioSource;  ///< the skid sound

  // Set at set-up / state of the last step (public, as the car controller reads them).
  engine::Ref<engine::Transform> origin;  ///< the "WheelOrigin" child, steered by the controller
  bool isGrounded = false;
  float angularVelocity = 0.0f;     ///< radians per second
  float currentCompression = 0.0f;  ///< 0 (no contact, contact at the rim) .. 0.5 (at the centre)
  glm::vec3 contactDirection{0.0f};  ///< from the nearest contact towards the wheel centre

  /// Binds the wheel to the first node of the body's node set `parentNodeSet`. Problems are logged
  /// and leave the wheel unbound (it then does nothing).
  void Init(std::string_view parentNodeSet);
  /// Adds `force` x fixed step to the bound node's position, now. Nothing when unbound or when the
  /// node lies outside the manager's array.
  void ApplyAcceleration(const glm::vec3& force);
  /// The brake value: `brakeInput` clamped to 0..1 times `maxBrakeForce`.
  void ApplyBrakeForce(float brakeInput);

  /// One fixed step (contact, skid sound, forces, push, model spin): the fixed-step callback.
  void StepUpdate();

  /// Set-up reached its end: the wheel steps.
  bool IsBound() const { return bound_; }
  int nodeIndex() const { return nodeIndex_; }
  float currentBrakeForce() const { return currentBrakeForce_; }
  const glm::vec3& contactNormal() const { return contactNormal_; }
  const glm::vec3& contactPoint() const { return contactPoint_; }
  const glm::vec3& wheelVelocity() const { return wheelVelocity_; }
  const std::vector<glm::vec3>& contactSamplePoints() const { return contactSamplePoints_; }
  int lastSkidmarkIndex() const { return lastSkidmarkIndex_; }
  bool skidding() const { return skidding_; }
  /// The push of the last step (the force buffer's entry for the bound node).
  glm::vec3 push() const;
  engine::SphereCollider* wheelCollider() const;
  /// The bound node's global index in the manager's array, or -1 (unbound, gone, outside).
  int GlobalNodeIndex() const;

  const char* TypeName() const override { return "Norvane::QB_Wheel"; }

 protected:
  void FixedUpdate() override;

 private:
  void DetectContact();
  void UpdateSkidSound();
  void GroundedStep(int globalIndex);
  void AirborneStep();
  void SpinModel();

  engine::Ref<QB_SoftBodyManager> manager_;
  engine::Ref<QB_Skidmarks> skidmarksController_;
  engine::Ref<engine::SphereCollider> wheelCollider_;
  bool bound_ = false;
  int nodeIndex_ = 0;
  float currentBrakeForce_ = 0.0f;
  std::vector<glm::vec3> forceBuffer_;  // one entry per body node; only the bound node's is used
  glm::vec3 contactNormal_{0.0f};
  glm::vec3 contactPoint_{0.0f};
  glm::vec3 wheelVelocity_{0.0f};
  std::vector<glm::vec3> contactSamplePoints_;
  std::array<engine::Collider*, kNearbyColliderSlots> nearbyColliders_{};
  int lastSkidmarkIndex_ = -1;
  bool skidding_ = false;
};

}  // namespace Norvane
