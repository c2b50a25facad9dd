/*
 * Simulates a suspension wheel that hangs on a soft-body node and pushes it. Start has to bind the
 * node before StepUpdate does anything. Within a step the order matters: Collision casts for
 * ground and sets compression and contact velocities, the suspension turns compression into load,
 * and friction turns load and slip into tyre forces. Those forces push the node and, through
 * AddTorque, change the spin that UpdateModel shows. A sudden extension of the suspension breaks
 * the wheel off, and later steps then return at once.
 */
#include "game/vehicle/Torvix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/vehicle/CylinderCaster.h"
#include "game/vehicle/QB_Skidmarks.h"
#include "game/vehicle/TarqMath.h"

namespace Tarquel::Kelm {

namespace {

// Floors of the editor-set values the wheel divides by or casts with.
constexpr float kMinRadius = 0.001f;
constexpr float kMinTravel = 0.001f;
constexpr float kMinInertia = 0.001f;
constexpr float kMinSlipDenominator = 0.001f;

constexpr float kBreakOffExtension = 0.05f;   // metres of suspension extension in one step
constexpr float kLift = 0.1f;                 // metres the wheel object rises when it binds
constexpr float kPushScale = 1.0f / 2000.0f;  // newtons to the node's velocity change per step
constexpr float kSkidSlip = 0.5f;             // slip ratio above which the wheel lays marks

engine::Vector3 ProjectOnPlane(const engine::Vector3& v, const engine::Vector3& n) {
  const float nn = glm::dot(n, n);
  if (!(nn > 0.0f)) return v;
  return v - n * (glm::dot(v, n) / nn);
}

engine::Vector3 NormalizeOrZero(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::Vector3(0.0f);
}

}  // namespace

Torvix::Torvix() = default;
Torvix::~Torvix() = default;

// ---- Configuration -------------------------------------------------------------------------

void Torvix::SetRadius(float value) {
  _radius = std::max(value, 0.001f);
}
void Torvix::SetInertia(float value) {
  _inertia = std::max(value, 0.001f);
}
void Torvix::SetWidth(float value) {
  _width = std::max(value, 0.001f);
}
void Torvix::SetCylinderResolution(int value) {
  _cylinderResolution = value < 9 ? 8 : value;
}
void Torvix::SetSuspensionSpring(float value) {
  _suspensionSpring = std::max(value, 0.0f);
}
void Torvix::SetSuspensionBump(float value) {
  _suspensionBump = std::max(value, 0.0f);
}
void Torvix::SetSuspensionRebound(float value) {
  _suspensionRebound = std::max(value, 0.0f);
}
void Torvix::SetSuspensionTravel(float value) {
  _suspensionTravel = std::max(value, 0.001f);
}
void Torvix::SetCamberAngle(float value) {
  _camberAngle = std::clamp(value, -45.0f, 45.0f);
}
void Torvix::SetToeAngle(float value) {
  _toeAngle = std::clamp(value, -45.0f, 45.0f);
}
void Torvix::SetRollingResistanceCoef(float value) {
  _rollingResistanceCoef = std::max(value, 0.0f);
}
void Torvix::SetBrakeTorque(float value) {
  _brakeTorque = std::max(value, 0.0f);
}
void Torvix::SetDrivetrainInertia(float value) {
  _drivetrainInertia = std::max(value, 0.0f);
}
void Torvix::SetDrivetrainFrictionTorque(float value) {
  _drivetrainFrictionTorque = std::max(value, 0.0f);
}

float Torvix::SuspensionCompressionRate() const {
  // The floor keeps the division from meeting zero even if the field was not set through its
  // setter. Travel 0.2 and compression 0.05 give 0.25.
  return _suspensionCompression / std::max(_suspensionTravel, kMinTravel);
}

float Torvix::RPM() const {
  return _angularVelocity * Common::TarqMath::RPSToRPM;
}

engine::Vector3 Torvix::Center() const {
  const engine::Transform& t = transform();
  // At zero compression the wheel hangs a full travel below the transform; travel 0.2 and
  // compression 0.05 put it 0.15 below.
  return t.position() - t.up() * (std::max(_suspensionTravel, kMinTravel) - _suspensionCompression);
}

engine::Quaternion Torvix::Rotation() const {
  const engine::Quaternion steer = engine::Quat::AngleAxis(_steerAngle + _toeAngle, engine::Vector3(0, 1, 0));
  const engine::Quaternion camber = engine::Quat::AngleAxis(_camberAngle, engine::Vector3(0, 0, 1));
  const engine::Quaternion spin = glm::angleAxis(_angleInRadian, engine::Vector3(1, 0, 0));
  // Read from the right: the spin turns the wheel about its axle first, then camber tilts it and
  // steering turns the result, so spinning does not swing the tilted axle around. Steer and camber
  // are in degrees, the spin in radians.
  return transform().rotation() * steer * camber * spin;
}

// ---- Lifecycle -----------------------------------------------------------------------------

void Torvix::Awake() {
  UpdateCylinderCaster();
  _magicFormulaModel.Initialize();
  _originalMagicFormulaModel.Initialize();
}

void Torvix::Start() {
  skidmarksController = engine::FindObjectOfType<Norvane::QB_Skidmarks>();

  Norvane::QB_SoftBody* body = softBody.get();
  if (!body || parentNodeSet.empty()) {
    engine::Log::Error("Invalid initialization parameters");
    return;
  }
  const std::vector<int>* set = body->truss ? body->truss->FindNodeSet(parentNodeSet) : nullptr;
  if (!set || set->empty()) {
    engine::Log::Error("Node set '{}' not found!", parentNodeSet);
    return;
  }
  nodeIndex = set->front();
  engine::Log::Info("nodeIndex: {} {}", parentNodeSet, nodeIndex);

  manager = engine::FindObjectOfType<Norvane::QB_SoftBodyManager>();
  // A missing manager only warns: the wheel still binds, but GlobalNodeIndex gives -1 and the
  // steps do nothing.
  if (!manager) engine::Log::Warning("Torvix '{}': no soft-body manager in the scene", gameObject().name());

  engine::Transform* node = nodeIndex >= 0 && static_cast<std::size_t>(nodeIndex) < body->nodeBinds.size()
                                ? body->nodeBinds[static_cast<std::size_t>(nodeIndex)].get()
                                : nullptr;
  if (!node) {
    engine::Log::Error("Node {} of node set '{}' has no node transform", nodeIndex, parentNodeSet);
    return;
  }
  engine::Transform& t = transform();
  t.SetPosition(t.position() + t.up() * kLift);
  t.SetParent(node, true);
  engine::Log::Info("softBody.nodeBinds[nodeIndex]: {} (Transform)", node->gameObject().name());
  // Set last; after any return above, GlobalNodeIndex gives -1 and StepUpdate does nothing.
  bound_ = true;
}

// ---- Node access ---------------------------------------------------------------------------

float Torvix::FixedStep() const {
  return engine::Time::FixedDeltaTime();
}

int Torvix::GlobalNodeIndex() const {
  if (!bound_) return -1;
  const Norvane::QB_SoftBody* body = softBody.get();
  const Norvane::QB_SoftBodyManager* m = manager.get();
  if (!body || !m) return -1;
  const long long index = static_cast<long long>(body->startNodeIndex) + nodeIndex;
  if (index < 0 || index >= static_cast<long long>(m->nodes.size())) return -1;
  return static_cast<int>(index);
}

engine::Vector3 Torvix::GetNodeVelocity() const {
  const int index = GlobalNodeIndex();
  const float dt = FixedStep();
  if (index < 0 || !(dt > 0.0f)) return engine::Vector3(0.0f);
  const Norvane::SoftBodyNode& node = manager->nodes[static_cast<std::size_t>(index)];
  // Half of the displacement rate: a move of 0.02 in a step of 0.02 gives 0.5. The contact
  // velocities, the slip and the break-off impulse all rest on this scale.
  return (node.position - node.prevPosition) / dt * 0.5f;
}

void Torvix::ApplyAcceleration(const engine::Vector3& v) {
  const int index = GlobalNodeIndex();
  if (index < 0) return;
  manager->DisplaceNode(index, v * FixedStep());
}

// ---- Step ----------------------------------------------------------------------------------

void Torvix::StepUpdate() {
  if (deadWheel || GlobalNodeIndex() < 0) return;
  Collision();
  AddSuspensionForce();
  AddFrictionForce();
  UpdateModel();
}

// Returns whether a cast was made, not whether it hit; the hit result goes to _grounded. An enum
// value outside the cases leaves the previous ground state and hit as they were.
bool Torvix::Cast(const engine::Vector3& p, const engine::Vector3& u, engine::RaycastHit& hit) {
  const float r = std::max(_radius, kMinRadius);
  const float length = std::max(_suspensionTravel, kMinTravel) + r;
  switch (_collisionType) {
    case TorvixCollisionType::Ray:
      _grounded = engine::Physics::Raycast(p, -u, hit, length, _layerMask,
                                           engine::QueryTriggerInteraction::UseGlobal);
      return true;
    case TorvixCollisionType::Sphere:
      // Starts one radius higher, so the distance travelled equals the ray's: with the transform
      // 0.4 above flat ground and r = 0.3, the sphere centre goes from 0.7 to 0.3, which is 0.4.
      _grounded =
          engine::Physics::SphereCast(p + u * r, r, -u, hit, length, _layerMask, _queryTriggerInteraction);
      return true;
    case TorvixCollisionType::Cylinder: {
      UpdateCylinderCaster();
      CylinderCaster* caster = _cylinderCaster.get();
      _grounded = caster && caster->Cast(-u, hit, length, _layerMask, _queryTriggerInteraction);
      return true;
    }
  }
  return false;
}

void Torvix::Collision() {
  const engine::Transform& t = transform();
  const engine::Vector3 p = t.position();
  const engine::Vector3 u = t.up();
  engine::RaycastHit hit;
  if (Cast(p, u, hit)) _hitInfo = hit;

  // Saved before the new value is written; break-off and damper both work on the difference.
  _suspensionPrevCompression = _suspensionCompression;
  if (!_grounded) {
    // Landing therefore starts from zero, and the damper sees the whole first compression as one
    // step's change.
    _suspensionCompression = 0.0f;
    _contactPosition = engine::Vector3(0.0f);
    _longitudinalDirection = engine::Vector3(0.0f);
    _lateralDirection = engine::Vector3(0.0f);
    _longitudinalVelocity = 0.0f;
    _lateralVelocity = 0.0f;
    return;
  }

  const float h = t.InverseTransformPoint(_hitInfo.point).y;
  // Keeps only the height of the hit, so the contact lies on the wheel's up axis even when a
  // sphere or cylinder touches off to the side.
  _contactPosition = t.TransformPoint(engine::Vector3(0.0f, h, 0.0f));
  const float r = std::max(_radius, kMinRadius);
  // Travel 0.2, radius 0.3, no offset and a hit at 0.4 give 0.2 - (0.4 - 0.3) = 0.1.
  _suspensionCompression = std::max(_suspensionTravel, kMinTravel) - (_hitInfo.distance + _groundOffset - r);

  // A drop from 0.12 to 0.05 extends by 0.07 and breaks the wheel off. Losing the ground
  // altogether returns above and does not count.
  if (_suspensionPrevCompression - _suspensionCompression > kBreakOffExtension) {
    BreakOff();
  } else {
    UpdateContactFrame(_hitInfo.normal);
  }
  LaySkidMark();
}

void Torvix::UpdateContactFrame(const engine::Vector3& normal) {
  const engine::Transform& t = transform();
  const engine::Vector3 u = t.up();
  const engine::Quaternion steer = engine::Quat::AngleAxis(_steerAngle + _toeAngle, u);
  // Projected onto the ground, so tyre forces along these directions do not push into or away from
  // the surface.
  _longitudinalDirection = NormalizeOrZero(ProjectOnPlane(steer * t.forward(), normal));
  _lateralDirection = NormalizeOrZero(ProjectOnPlane(steer * t.right(), normal));
  const engine::Vector3 w = GetNodeVelocity();
  _longitudinalVelocity = glm::dot(w, _longitudinalDirection);
  _lateralVelocity = glm::dot(w, _lateralDirection);
}

void Torvix::LaySkidMark() {
  Norvane::QB_Skidmarks* marks = skidmarksController.get();
  if (!marks) return;
  // Collision runs before CalculateSlip, so this is the slip ratio of the previous step.
  const float slip = std::abs(_slipRatio);
  if (slip > kSkidSlip) {
    lastSkidmarkIndex = marks->AddSkidMark(_contactPosition, _hitInfo.normal, slip, lastSkidmarkIndex);
  } else {
    lastSkidmarkIndex = -1;
  }
}

void Torvix::BreakOff() {
  deadWheel = true;
  engine::Transform* model = _model.get();
  if (!model) return;
  engine::GameObject& modelObject = model->gameObject();
  if (auto* collider = modelObject.GetComponent<engine::MeshCollider>()) collider->SetIsTrigger(false);
  engine::Rigidbody& body = modelObject.AddComponent<engine::Rigidbody>();

  engine::Transform* origin = nullptr;
  if (const MapOriginSource* source = engine::FindObjectOfType<MapOriginSource>()) {
    origin = source->MapOriginTransform();
  }
  if (!origin) {
    engine::Log::Info("Torvix '{}' broke off without a map origin: its model stays at the scene root",
                      gameObject().name());
  }
  model->SetParent(origin, true);

  body.AddForce(GetNodeVelocity() * 3.0f, engine::ForceMode::Impulse);
  body.SetAngularVelocity(model->right() * _angularVelocity);
}

void Torvix::AddSuspensionForce() {
  if (!_grounded) {
    _load = 0.0f;
    return;
  }
  const float v = (_suspensionCompression - _suspensionPrevCompression) / FixedStep();
  const float damper = v > 0.0f ? _suspensionBump : _suspensionRebound;
  // The floor at 0 stops a fast rebound or a negative anti-roll force from pulling the body down.
  // With spring 30000, compression 0.1, v = 0.5 and bump 2000, the load is 3000 + 1000 = 4000 N
  // and the push 2.
  const float load =
      std::max(0.0f, _antiRollBarForce + _suspensionSpring * _suspensionCompression + damper * v);
  ApplyAcceleration(transform().up() * (load * kPushScale));
  _load = load;
}

void Torvix::AddFrictionForce() {
  _slipRatio = 0.0f;
  _slipAngle = 0.0f;
  _longitudinalForce = 0.0f;
  _lateralForce = 0.0f;
  const float dt = FixedStep();
  if (!_grounded) {
    // In the air the load is 0, so only drive, brake and drivetrain torque change the spin.
    AddTorque(0.0f, dt);
    return;
  }
  AddFrictionForce(dt);
}

void Torvix::CalculateSlip() {
  const float vx = _longitudinalVelocity;
  const float vy = _lateralVelocity;
  float d = 0.0f;
  switch (_slipMethod) {
    case SlipMethod::Normal:
      d = std::abs(vx) > _minDenominator ? std::abs(vx) : _minDenominator;
      break;
    case SlipMethod::Original: {
      const float speed = std::sqrt(vx * vx + vy * vy);
      d = speed > _minDenominator ? speed : _minDenominator;
      break;
    }
    default:
      return;
  }
  d = std::max(d, kMinSlipDenominator);
  // At 35 rad/s, radius 0.3 and 10 m/s forward, the ratio is (10.5 - 10) / 10 = 0.05; a wheel
  // turning faster than it rolls gives a positive value.
  _slipRatio = (_angularVelocity * std::max(_radius, kMinRadius) - vx) / d;
  _slipAngle = -std::atan(vy / d);
}

void Torvix::AddFrictionForce(float deltaTime) {
  CalculateSlip();
  float fx = 0.0f;
  float fy = 0.0f;
  switch (_tireModel) {
    case TireModel::Normal:
      _magicFormulaModel.CalculateForce(_load, _slipRatio, _slipAngle, _enableFrictionCircle, fx, fy);
      break;
    case TireModel::Original:
      _originalMagicFormulaModel.CalculateForce(_load, _slipRatio, _slipAngle, _enableFrictionCircle, fx, fy);
      break;
    case TireModel::Brush:
      _brushModel.CalculateForce(_load, _slipRatio, _slipAngle, _enableFrictionCircle, fx, fy);
      break;
  }
  // ApplyAcceleration multiplies by the whole fixed step, so k cuts the force to the share that
  // deltaTime covers; the call above passes the full step and k is 1.
  const float k = deltaTime / FixedStep();
  ApplyAcceleration((_longitudinalDirection * (fx * k) + _lateralDirection * (fy * k)) * kPushScale);
  AddTorque(fx, deltaTime);
  _longitudinalForce += fx * k;
  _lateralForce += fy * k;
}

void Torvix::AddTorque(float longitudinalForce, float deltaTime) {
  const float r = std::max(_radius, kMinRadius);
  const float inertia = std::max(_inertia, kMinInertia) + _drivetrainInertia;
  float a = -(longitudinalForce * r) / inertia * deltaTime;
  if (_clampFrictionTorque) {
    // The largest change that brings the wheel to free rolling. At 9 m/s, radius 0.3 and 28 rad/s,
    // c is 2, so a friction change of 5 becomes 2 and does not overshoot 30 rad/s.
    const float c = std::abs(_longitudinalVelocity / r - _angularVelocity);
    a = std::clamp(a, -c, c);
  }
  const float w1 = _angularVelocity + a + _driveTorque / inertia * deltaTime;
  const float resistance = r * (_load * _rollingResistanceCoef) + _brakeTorque + _drivetrainFrictionTorque;
  const float sign = w1 < 0.0f ? -1.0f : 1.0f;
  const float q = -sign * resistance / inertia * deltaTime;
  // Resistance can stop the wheel but not reverse it: w1 = 0.4 with q = -1 gives 0, not -0.6.
  _angularVelocity = std::abs(q) > std::abs(w1) ? 0.0f : w1 + q;
}

void Torvix::UpdateModel() {
  engine::Transform* model = _model.get();
  if (!model) return;
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  // Wrapped to one turn to keep float precision on long runs; fmod keeps the sign, so a backward
  // spin needs the turn added.
  _angleInRadian = std::fmod(_angleInRadian + _angularVelocity * FixedStep(), kTurn);
  if (_angleInRadian < 0.0f) _angleInRadian += kTurn;
  model->SetPositionAndRotation(Center(), Rotation());
}

// Creates the cast object on first use, so a collision type changed during play also gets one, and
// rebuilds the mesh only when its dimensions differ.
void Torvix::UpdateCylinderCaster() {
  if (_collisionType != TorvixCollisionType::Cylinder) return;
  const float r = std::max(_radius, kMinRadius);
  CylinderCaster* caster = _cylinderCaster.get();
  if (!caster) {
    engine::GameObject& object = engine::GameObject::Create("CylinderCast");
    object.SetLayer(gameObject().layer());
    object.transform().SetParent(&transform(), false);
    object.transform().SetLocalPosition(engine::Vector3(0.0f, r, 0.0f));
    caster = &object.AddComponent<CylinderCaster>();
    _cylinderCaster = caster;
    caster->SetResolution(_cylinderResolution);
    caster->SetRadius(_radius);
    caster->SetWidth(_width);
    caster->UpdateMesh();
  } else if (caster->Radius() != _radius || caster->Width() != _width ||
             caster->Resolution() != _cylinderResolution) {
    caster->transform().SetLocalPosition(engine::Vector3(0.0f, r, 0.0f));
    caster->SetResolution(_cylinderResolution);
    caster->SetRadius(_radius);
    caster->SetWidth(_width);
    caster->UpdateMesh();
  }
  // Set on each call, as steering changes without touching the mesh.
  caster->transform().SetLocalRotation(engine::Quat::Euler(0.0f, _steerAngle + _toeAngle, _camberAngle));
}

}  // namespace Tarquel::Kelm
