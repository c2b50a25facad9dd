/*
 * Drives a wheel bound to one soft-body node, turning ground contact into a push on that node.
 * Init has to finish before a step does anything, since it supplies the node index, force buffer
 * and rim samples. StepUpdate then finds contact first; the resulting normal, direction and
 * compression feed GroundedStep, which writes the buffer entry that push() reads back for the
 * displacement. Brake input waits for the next grounded step, while ApplyAcceleration moves the
 * node at once.
 */
#include "game/vehicle/QB_Wheel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <span>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/vehicle/QB_Skidmarks.h"

namespace Norvane {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kMinSqrLength = 1.1754944e-38f;  // below this a vector normalises to zero
constexpr float kMinDirection = 1e-5f;

glm::vec3 NormalizeOrZero(const glm::vec3& v) {
  const float sqr = glm::dot(v, v);
  return sqr > kMinSqrLength ? v / std::sqrt(sqr) : glm::vec3(0.0f);
}

/// Unit vector of `v`, zero when shorter than 1e-5.
glm::vec3 DirectionOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > kMinDirection ? v / length : glm::vec3(0.0f);
}

}  // namespace

QB_Wheel::QB_Wheel() = default;
QB_Wheel::~QB_Wheel() = default;

// ---- set-up ----------------------------------------------------------------------------------

void QB_Wheel::Init(std::string_view parentNodeSet) {
  skidmarksController_ = engine::FindObjectOfType<QB_Skidmarks>();
  manager_ = QB_SoftBodyManager::Instance();
  QB_SoftBody* body = softBody.get();
  if (!body || !manager_) engine::Log::Error("Initialization error!");
  if (body && !body->Nodes.empty()) {
    forceBuffer_.assign(body->Nodes.size(), glm::vec3(0.0f));
  } else {
    engine::Log::Error("SoftBody reference missing");
  }
  if (!body || parentNodeSet.empty()) {
    engine::Log::Error("Invalid initialization parameters");
    return;
  }
  const std::vector<int>* set = body->GetNodeSet(parentNodeSet);
  if (!set || set->empty()) {
    engine::Log::Error("Node set '{}' not found!", parentNodeSet);
    return;
  }
  const int index = set->front();
  if (index < 0 || static_cast<std::size_t>(index) >= body->Nodes.size() ||
      static_cast<std::size_t>(index) >= body->nodeBinds.size() || !body->nodeBinds[index]) {
    engine::Log::Error("Invalid node index: {0}", index);
    return;
  }
  // The index is local to the body; GlobalNodeIndex adds the body's start index to reach the
  // manager's array.
  nodeIndex_ = index;

  engine::Transform& self = transform();
  self.SetParent(body->nodeBinds[index].get(), true);

  engine::GameObject& originObject = engine::GameObject::Create("WheelOrigin");
  engine::Transform& originTransform = originObject.transform();
  originTransform.SetParent(&self, false);
  originTransform.SetLocalPosition(glm::vec3(0.0f));
  originTransform.SetLocalRotation(engine::Quat::identity);
  origin = &originTransform;
  if (engine::Transform* model = wheelModel.get()) model->SetParent(&originTransform, true);

  // Rim samples in the wheel's own frame; a negative count reads as none.
  const int samples = std::max(contactSampleCount, 0);
  contactSamplePoints_.clear();
  contactSamplePoints_.reserve(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    // Angles are spread evenly in the YZ plane, with X as the axle: 8 samples are 45 degrees
    // apart, so i = 2 gives 90 degrees and the point (0, about 0, radius).
    const float theta = (360.0f / static_cast<float>(samples)) * static_cast<float>(i) * (kPi / 180.0f);
    contactSamplePoints_.emplace_back(0.0f, std::cos(theta) * radius, std::sin(theta) * radius);
  }

  auto& trigger = gameObject().AddComponent<engine::SphereCollider>();
  trigger.SetRadius(radius);
  trigger.SetIsTrigger(true);
  wheelCollider_ = &trigger;
  // Set last, so that an early return above leaves steps and pushes switched off.
  bound_ = true;
}

// ---- node access -----------------------------------------------------------------------------

int QB_Wheel::GlobalNodeIndex() const {
  if (!bound_) return -1;
  const QB_SoftBody* body = softBody.get();
  const QB_SoftBodyManager* manager = manager_.get();
  if (!body || !manager) return -1;
  // Summed in 64 bits, so the addition cannot overflow before the range check. A start index of
  // 100 and a local index of 4 give 104, valid only when the manager holds at least 105 nodes.
  const long long index = static_cast<long long>(body->startNodeIndex) + nodeIndex_;
  if (index < 0 || index >= static_cast<long long>(manager->nodes.size())) return -1;
  return static_cast<int>(index);
}

void QB_Wheel::ApplyAcceleration(const glm::vec3& force) {
  const int index = GlobalNodeIndex();
  if (index < 0) return;
  manager_->DisplaceNode(index, force * engine::Time::FixedDeltaTime());
}

void QB_Wheel::ApplyBrakeForce(float brakeInput) {
  currentBrakeForce_ = std::clamp(brakeInput, 0.0f, 1.0f) * maxBrakeForce;
}

glm::vec3 QB_Wheel::push() const {
  const auto i = static_cast<std::size_t>(nodeIndex_);
  return i < forceBuffer_.size() ? forceBuffer_[i] : glm::vec3(0.0f);
}

engine::SphereCollider* QB_Wheel::wheelCollider() const {
  return wheelCollider_.get();
}

// ---- step ------------------------------------------------------------------------------------

void QB_Wheel::FixedUpdate() {
  StepUpdate();
}

void QB_Wheel::StepUpdate() {
  QB_SoftBodyManager* manager = manager_.get();
  if (!bound_ || !manager || manager->nodes.empty()) return;
  DetectContact();
  // Runs before this step's skid test, so it acts on the flag left by the previous step.
  UpdateSkidSound();
  const int index = GlobalNodeIndex();
  if (index < 0) return;  // the node is gone from the array: no velocity to read, nothing to push
  if (isGrounded) {
    GroundedStep(index);
  } else {
    AirborneStep();
  }
  manager->DisplaceNode(index, push() * engine::Time::FixedDeltaTime());
  // AirborneStep leaves angularVelocity alone, so in the air the model goes on turning at its last
  // rate.
  SpinModel();
}

void QB_Wheel::DetectContact() {
  isGrounded = false;
  contactDirection = glm::vec3(0.0f);
  currentCompression = 0.0f;
  contactNormal_ = glm::vec3(0.0f);

  const engine::Transform& self = transform();
  const glm::vec3 centre = self.position();
  const int found = engine::Physics::OverlapSphereNonAlloc(centre, radius, std::span(nearbyColliders_),
                                                           groundLayer);
  // The rays do not depend on the collider in hand: every reported collider other than the
  // wheel's own trigger would find the same nearest contact, so they are cast once.
  bool ground = false;
  for (int i = 0; i < found && !ground; ++i) {
    ground = nearbyColliders_[static_cast<std::size_t>(i)] != wheelCollider_.get();
  }
  if (!ground) return;

  float best = std::numeric_limits<float>::max();
  glm::vec3 candidate(0.0f);
  int hits = 0;
  for (const glm::vec3& sample : contactSamplePoints_) {
    const glm::vec3 direction = DirectionOrZero(self.TransformPoint(sample) - centre);
    if (direction == glm::vec3(0.0f)) continue;  // a ray without a direction meets nothing
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(centre, direction, hit, radius, groundLayer)) continue;
    const float h = hit.distance;
    // Contact exactly at the rim gives no compression and is dropped; the negated form also drops
    // NaN.
    if (!(radius - h > 0.0f)) continue;
    ++hits;
    if (h < best) {
      best = h;
      contactNormal_ = hit.normal;
      candidate = hit.point;
      contactDirection = DirectionOrZero(centre - hit.point);
      // With radius 0.5 and a hit at 0.3, the depth is 0.2, its share of the radius 0.4, and the
      // stored value 0.2.
      currentCompression = std::clamp((radius - h) / radius, 0.0f, 1.0f) * 0.5f;
    }
  }
  if (hits >= 1) {
    isGrounded = true;
    contactPoint_ = candidate;
  }
}

void QB_Wheel::UpdateSkidSound() {
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  const bool playing = source->isPlaying();
  if (playing && !skidding_) {
    source->Stop();
  } else if (!playing && skidding_) {
    source->Play();
  }
}

void QB_Wheel::GroundedStep(int globalIndex) {
  const float dt = engine::Time::FixedDeltaTime();
  const SoftBodyNode& node = manager_->nodes[static_cast<std::size_t>(globalIndex)];
  // Velocity comes from the node's last displacement, so there is no separate velocity to keep up
  // to date; a zero step gives zero rather than a division by zero.
  wheelVelocity_ = dt > 0.0f ? (node.position - node.prevPosition) / dt : glm::vec3(0.0f);

  const glm::vec3& v = wheelVelocity_;
  const glm::vec3& n = contactNormal_;
  const glm::vec3& d = contactDirection;
  const float c = currentCompression;
  const float B = currentBrakeForce_;
  const engine::Transform* steer = origin.get();
  const glm::vec3 right = steer ? steer->right() : transform().right();

  // With right at +X and the normal at +Y, f becomes +Z and s becomes +X. If right is parallel to
  // the normal, both are zero and the grip and brake terms vanish.
  const glm::vec3 f = NormalizeOrZero(glm::cross(right, n));  // rolling direction on the ground
  const glm::vec3 s = NormalizeOrZero(glm::cross(n, f));      // across the ground
  const float vf = glm::dot(f, v);
  const float vs = glm::dot(s, v);
  const float speed = glm::length(v);

  // Load is 0.5c up to a compression of 0.25 and 2c squared beyond it: 0.2 gives 0.1, 0.4 gives
  // 0.32.
  const float load = c * std::clamp(2.0f * c, 0.5f, 2.0f);
  const float q = speed * 3.0f * 9.5493f * 22.0f * (radius * kTwoPi) * 0.001885f;
  // At radius 0.5, q is about 3.73 times the speed, so the factor reaches 1 near speed 53.6, where
  // gripFade has fallen from 1 to 0.15.
  const float speedFactor = std::min(q, 200.0f) / 200.0f;
  const float gripFade = 1.0f - 0.85f * speedFactor;
  const float boost = speed < 2.0f ? 5.0f : (speed < 18.0f ? 2.0f : 1.0f);
  const bool braking = B > 0.0f;

  // With friction at 1.2 the standstill factor of 32 applies below a speed of about 0.0083;
  // braking divides the rolling grip by 3.
  const float kL = (speed * longitudinalFriction < 0.01f ? 32.0f : 1.0f) / (braking ? 3.0f : 1.0f);
  const float kS = lateralFriction / (braking ? 2.0f : 1.0f);

  glm::vec3 sum = -f * vf * load * kL;
  // Opposes the rolling direction, counting a vf of exactly 0 as forward. A brake value of 1000
  // gives a push of 10.
  if (B != 0.0f) sum += -f * B * 0.01f * (vf < 0.0f ? -1.0f : 1.0f);
  sum += -s * vs * load * kS * gripFade * boost;
  // The spring pushes away from the contact and the damper opposes motion along that line: at c =
  // 0.2 the defaults give 80 * 0.15 * 0.2 = 2.4, less 1.2 per unit of separating speed.
  sum += d * (springStrength * 0.15f * c - glm::dot(d, v) * damping * 0.15f);
  sum += -d * downforceCoefficient * speed * speed * gripFade;
  if (speed < 0.01f) sum += -NormalizeOrZero(v) * 5.0f * speed * speed;
  sum += glm::vec3(0.0f, 1.0f, 0.0f) * antiRollForce * c;
  sum += glm::vec3(0.0f, -1.0f, 0.0f) * stabilityForce * c;
  forceBuffer_[static_cast<std::size_t>(nodeIndex_)] = sum;

  angularVelocity = glm::dot(f, transform().forward()) > 0.0f ? vf / radius : -vf / radius;
  if (side == Side::Right) angularVelocity = -angularVelocity;

  // Braking adds a tenth of the rolling speed: vs = 0.3 and vf = 10 give 1.3, above the default
  // threshold, while without the brake 0.3 stays below it.
  const float intensity = std::abs(vs) + (braking ? std::abs(vf) * 0.1f : 0.0f);
  if (intensity > slipThreshold) {
    if (QB_Skidmarks* marks = skidmarksController_.get()) {
      lastSkidmarkIndex_ = marks->AddSkidMark(contactPoint_ + n * marks->groundOffset, n, intensity,
                                              lastSkidmarkIndex_);
    }
    skidding_ = true;
  } else {
    lastSkidmarkIndex_ = -1;
    skidding_ = false;
  }
}

void QB_Wheel::AirborneStep() {
  // StepUpdate still adds push() after this, so the old grounded force has to be cleared.
  forceBuffer_[static_cast<std::size_t>(nodeIndex_)] = glm::vec3(0.0f);
  contactNormal_ = glm::vec3(0.0f);
  lastSkidmarkIndex_ = -1;
  skidding_ = false;
}

void QB_Wheel::SpinModel() {
  engine::Transform* model = wheelModel.get();
  if (!model) return;
  // Degrees for this step: 10 rad/s over 0.02 s gives 11.46, and the 0.49 scale makes it 5.61.
  const float a = angularVelocity * kRadToDeg * engine::Time::FixedDeltaTime() * wheelRotationSpeed;
  const glm::quat spin = side == Side::Left ? engine::Quat::AngleAxis(a, glm::vec3(-1.0f, 0.0f, 0.0f))
                                            : engine::Quat::AngleAxis(-a, glm::vec3(1.0f, 0.0f, 0.0f));
  model->SetLocalRotation(model->localRotation() * spin);
}

}  // namespace Norvane
