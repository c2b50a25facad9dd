#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/vehicle/BrushModel.h"
#include "game/vehicle/MagicFormulaModel.h"
#include "game/vehicle/OriginalMagicFormulaModel.h"
#include "game/vehicle/VehicleRegistration.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Norvane {
class QB_SoftBody;
class QB_SoftBodyManager;
class QB_Skidmarks;
}  // namespace Norvane

namespace Tarquel::Kelm {

class CylinderCaster;

/// How a wheel looks for ground.
enum class TorvixCollisionType : std::int32_t { Ray = 0, Sphere = 1, Cylinder = 2 };
/// How a wheel normalises its slip.
enum class SlipMethod : std::int32_t { Normal = 0, Original = 1 };
/// Which of its three tyre models a wheel asks for the tyre force.
enum class TireModel : std::int32_t { Normal = 0, Original = 1, Brush = 2 };

/// What the driving scene's manager offers the wheels: the floating-origin root under which a
/// broken-off wheel model is placed, so that it moves with the map. The scene's manager implements
/// it; a wheel looks it up by type when it breaks off.
class MapOriginSource {
 public:
  virtual ~MapOriginSource() = default;
  /// The map's root transform, or null while there is none.
  virtual engine::Transform* MapOriginTransform() const = 0;
};

/// The suspension wheel of the drivable soft-body car. It hangs on one node of a soft body's truss
/// (the first node of the node set `parentNodeSet`) and has no rigid body: every fixed step the
/// scene's driver calls `StepUpdate`, which casts along the wheel's down axis for ground (ray,
/// sphere or swept cylinder), pushes the node along its up axis by the suspension load, pushes it
/// along the ground by the tyre force of one of three tyre models, integrates the wheel's spin,
/// poses the visual model and lays skid marks. Pushes are position offsets of the node (vector x
/// fixed step); node velocities read here are half the true velocity. The drivetrain sets the
/// steer angle, drive, brake and drivetrain values; the axle sets the anti-roll-bar force. A wheel
/// whose body, node set or node is missing stays unbound and touches no node. A suspension that
/// extends by more than 0.05 m in one step breaks the wheel off for good: its model becomes a free
/// rigid body.
class Torvix : public engine::Component {
 public:
  Torvix();
  ~Torvix() override;

  /// One wheel step: ground cast, suspension, tyre force and spin, model pose. Nothing once the
  /// wheel broke off or when it did not bind.
  void StepUpdate();
  /// Half the node's velocity: (position - previous position) / fixed step x 0.5. Zero while the
  /// wheel is unbound.
  engine::Vector3 GetNodeVelocity() const;
  /// Adds v x fixed step to the node's position (previous position and mass stay). Nothing while
  /// the wheel is unbound.
  void ApplyAcceleration(const engine::Vector3& v);

  // Configuration (setters clamp as noted; documents write the fields directly).
  TorvixCollisionType CollisionType() const { return _collisionType; }
  void SetCollisionType(TorvixCollisionType value) { _collisionType = value; }
  engine::LayerMask LayerMask() const { return _layerMask; }
  void SetLayerMask(engine::LayerMask value) { _layerMask = value; }
  engine::QueryTriggerInteraction QueryTriggerInteraction() const { return _queryTriggerInteraction; }
  void SetQueryTriggerInteraction(engine::QueryTriggerInteraction value) { _queryTriggerInteraction = value; }
  SlipMethod GetSlipMethod() const { return _slipMethod; }
  void SetSlipMethod(SlipMethod value) { _slipMethod = value; }
  TireModel GetTireModel() const { return _tireModel; }
  void SetTireModel(TireModel value) { _tireModel = value; }
  float Radius() const { return _radius; }
  void SetRadius(float value);  ///< at least 0.001
  float Inertia() const { return _inertia; }
  void SetInertia(float value);  ///< at least 0.001
  float MinDenominator() const { return _minDenominator; }
  void SetMinDenominator(float value) { _minDenominator = value; }
  bool ClampFrictionTorque() const { return _clampFrictionTorque; }
  void SetClampFrictionTorque(bool value) { _clampFrictionTorque = value; }
  float Width() const { return _width; }
  void SetWidth(float value);  ///< at least 0.001
  int CylinderResolution() const { return _cylinderResolution; }
  void SetCylinderResolution(int value);  ///< a value below 9 becomes 8
  float SuspensionSpring() const { return _suspensionSpring; }
  void SetSuspensionSpring(float value);  ///< at least 0
  float SuspensionBump() const { return _suspensionBump; }
  void SetSuspensionBump(float value);  ///< at least 0
  float SuspensionRebound() const { return _suspensionRebound; }
  void SetSuspensionRebound(float value);  ///< at least 0
  float SuspensionTravel() const { return _suspensionTravel; }
  void SetSuspensionTravel(float value);  ///< at least 0.001
  float CamberAngle() const { return _camberAngle; }
  void SetCamberAngle(float value);  ///< -45..45 degrees
  float ToeAngle() const { return _toeAngle; }
  void SetToeAngle(float value);  ///< -45..45 degrees
  float RollingResistanceCoef() const { return _rollingResistanceCoef; }
  void SetRollingResistanceCoef(float value);  ///< at least 0
  float GroundOffset() const { return _groundOffset; }
  void SetGroundOffset(float value) { _groundOffset = value; }
  bool EnableFrictionCircle() const { return _enableFrictionCircle; }
  void SetEnableFrictionCircle(bool value) { _enableFrictionCircle = value; }
  const MagicFormulaModel& MagicFormulaFriction() const { return _magicFormulaModel; }
  void SetMagicFormulaFriction(const MagicFormulaModel& value) { _magicFormulaModel = value; }
  const OriginalMagicFormulaModel& OriginalMagicFormulaFriction() const { return _originalMagicFormulaModel; }
  void SetOriginalMagicFormulaFriction(const OriginalMagicFormulaModel& value) {
    _originalMagicFormulaModel = value;
  }
  const BrushModel& BrushFriction() const { return _brushModel; }
  void SetBrushFriction(const BrushModel& value) { _brushModel = value; }
  engine::Transform* Model() const { return _model.get(); }
  void SetModel(engine::Transform* model) { _model = engine::Ref<engine::Transform>(model); }

  // Inputs of the drivetrain and the axle.
  float SteerAngle() const { return _steerAngle; }
  void SetSteerAngle(float degrees) { _steerAngle = degrees; }
  float DriveTorque() const { return _driveTorque; }
  void SetDriveTorque(float value) { _driveTorque = value; }
  float AntiRollBarForce() const { return _antiRollBarForce; }
  void SetAntiRollBarForce(float value) { _antiRollBarForce = value; }
  float BrakeTorque() const { return _brakeTorque; }
  void SetBrakeTorque(float value);  ///< at least 0
  float DrivetrainInertia() const { return _drivetrainInertia; }
  void SetDrivetrainInertia(float value);  ///< at least 0
  float DrivetrainFrictionTorque() const { return _drivetrainFrictionTorque; }
  void SetDrivetrainFrictionTorque(float value);  ///< at least 0

  // State.
  bool Grounded() const { return _grounded; }
  /// Travel minus compression.
  float SuspensionLength() const { return _suspensionTravel - _suspensionCompression; }
  float SuspensionCompression() const { return _suspensionCompression; }
  /// Compression / travel (the travel counted as at least 0.001).
  float SuspensionCompressionRate() const;
  float AngularVelocity() const { return _angularVelocity; }
  float RPM() const;
  float SlipRatio() const { return _slipRatio; }
  float SlipAngle() const { return _slipAngle; }
  float Load() const { return _load; }
  float LongitudinalForce() const { return _longitudinalForce; }
  float LateralForce() const { return _lateralForce; }
  const engine::Vector3& LongitudinalDirection() const { return _longitudinalDirection; }
  const engine::Vector3& LateralDirection() const { return _lateralDirection; }
  const engine::Vector3& ContactPosition() const { return _contactPosition; }
  float LongitudinalVelocity() const { return _longitudinalVelocity; }
  float LateralVelocity() const { return _lateralVelocity; }
  /// The collider and normal of the last hit.
  engine::Collider* Collider() const { return _hitInfo.collider; }
  const engine::Vector3& GroundNormal() const { return _hitInfo.normal; }
  const engine::RaycastHit& HitInfo() const { return _hitInfo; }
  /// The wheel centre: position - up x (travel - compression).
  engine::Vector3 Center() const;
  /// The model's rotation: the wheel's rotation, turned by steer and toe, camber, then the spin.
  engine::Quaternion Rotation() const;
  /// The spin angle of the model about the axle, radians in [0, 2π).
  float SpinAngle() const { return _angleInRadian; }

  /// The wheel bound to its node at start.
  bool IsBound() const { return bound_; }
  /// The wheel broke off.
  bool IsDead() const { return deadWheel; }
  /// The wheel's node within its body (valid once bound).
  int NodeIndex() const { return nodeIndex; }
  /// The number of the last skid mark laid, -1 for none.
  int LastSkidmarkIndex() const { return lastSkidmarkIndex; }
  CylinderCaster* Caster() const { return _cylinderCaster.get(); }

  // Editor-set.
  engine::Ref<Norvane::QB_SoftBody> softBody;  ///< the body whose truss holds the wheel's node
  std::string parentNodeSet;                   ///< node set whose first node carries the wheel

  const char* TypeName() const override { return "Tarquel::Kelm::Torvix"; }

 protected:
  /// Prepares the cylinder caster (for the cylinder cast) and the magic-formula models.
  void Awake() override;
  /// Finds the skid-mark renderer and binds the wheel to its node.
  void Start() override;

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  /// The node's global index, or -1 when the wheel is unbound or the index lies outside the
  /// manager's node array.
  int GlobalNodeIndex() const;
  float FixedStep() const;

  void Collision();
  bool Cast(const engine::Vector3& position, const engine::Vector3& up, engine::RaycastHit& hit);
  void UpdateContactFrame(const engine::Vector3& normal);
  void LaySkidMark();
  void BreakOff();
  void AddSuspensionForce();
  void AddFrictionForce();
  void AddFrictionForce(float deltaTime);
  void CalculateSlip();
  void AddTorque(float longitudinalForce, float deltaTime);
  void UpdateModel();
  void UpdateCylinderCaster();

  // Configuration.
  TorvixCollisionType _collisionType = TorvixCollisionType::Ray;
  engine::LayerMask _layerMask = engine::DefaultRaycastLayers;
  engine::QueryTriggerInteraction _queryTriggerInteraction = engine::QueryTriggerInteraction::Ignore;
  SlipMethod _slipMethod = SlipMethod::Normal;
  TireModel _tireModel = TireModel::Original;
  float _radius = 0.3f;
  float _inertia = 1.0f;
  float _minDenominator = 10.0f;
  bool _clampFrictionTorque = false;
  float _width = 0.2f;
  int _cylinderResolution = 16;
  float _suspensionSpring = 40000.0f;
  float _suspensionBump = 2000.0f;
  float _suspensionRebound = 2000.0f;
  float _suspensionTravel = 0.125f;
  float _camberAngle = 0.0f;
  float _toeAngle = 0.0f;
  MagicFormulaModel _magicFormulaModel;
  OriginalMagicFormulaModel _originalMagicFormulaModel;
  BrushModel _brushModel;
  bool _enableFrictionCircle = true;
  float _rollingResistanceCoef = 0.015f;
  float _groundOffset = 0.0f;
  engine::Ref<engine::Transform> _model;

  // State.
  engine::Ref<CylinderCaster> _cylinderCaster;
  bool _grounded = false;
  engine::RaycastHit _hitInfo;
  engine::Vector3 _contactPosition{0.0f};
  float _suspensionCompression = 0.0f;
  float _suspensionPrevCompression = 0.0f;
  float _antiRollBarForce = 0.0f;
  engine::Vector3 _longitudinalDirection{0.0f};
  engine::Vector3 _lateralDirection{0.0f};
  float _longitudinalVelocity = 0.0f;
  float _lateralVelocity = 0.0f;
  float _slipRatio = 0.0f;
  float _slipAngle = 0.0f;
  float _load = 0.0f;
  float _longitudinalForce = 0.0f;
  float _lateralForce = 0.0f;
  float _angleInRadian = 0.0f;
  float _angularVelocity = 0.0f;
  float _steerAngle = 0.0f;
  float _driveTorque = 0.0f;
  float _brakeTorque = 0.0f;
  float _drivetrainInertia = 0.0f;
  float _drivetrainFrictionTorque = 0.0f;
  engine::Ref<Norvane::QB_SoftBodyManager> manager;
  int nodeIndex = 0;
  engine::Ref<Norvane::QB_Skidmarks> skidmarksController;
  bool deadWheel = false;
  int lastSkidmarkIndex = -1;
  bool bound_ = false;
};

}  // namespace Tarquel::Kelm
