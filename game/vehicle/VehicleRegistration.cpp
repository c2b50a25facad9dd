/*
 * Ties the string keys used in documents to C++ members, so that a vehicle can be described as
 * data and built without code for each setting. Everything goes into the registry passed by the
 * caller; nothing is kept here. Value types are entered as records, components by registration and
 * enums as name lists, with the tyre records and the axle entered ahead of the components that
 * hold them. A key bound as a field is written straight into the member, while one bound as a
 * property passes through a getter and setter, which is where limits are applied. Wheels read part
 * of this data in Awake and Start, so it has to be written before those run.
 */
#include "game/vehicle/VehicleRegistration.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/vehicle/Axle.h"
#include "game/vehicle/BrushModel.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CylinderCaster.h"
#include "game/vehicle/EngineSoundSynth.h"
#include "game/vehicle/FrictionCircle.h"
#include "game/vehicle/MagicFormula.h"
#include "game/vehicle/MagicFormulaModel.h"
#include "game/vehicle/OrbitCamera.h"
#include "game/vehicle/OriginalMagicFormulaModel.h"
#include "game/vehicle/PlayerCarControl.h"
#include "game/vehicle/QB_CarController.h"
#include "game/vehicle/QB_CollisionSound.h"
#include "game/vehicle/QB_Dashboard.h"
#include "game/vehicle/QB_FpsCameraController.h"
#include "game/vehicle/QB_Glass.h"
#include "game/vehicle/QB_OrbitalCameraController.h"
#include "game/vehicle/QB_Skidmarks.h"
#include "game/vehicle/QB_Wheel.h"
#include "game/vehicle/StopSlidingDownSlope.h"
#include "game/vehicle/Torvix.h"

using Norvane::QB_CollisionSound;
using Norvane::QB_FpsCameraController;
using Norvane::QB_Glass;
using Norvane::QB_OrbitalCameraController;
using Norvane::QB_Skidmarks;
using Tarquel::Common::OrbitCamera;
using Tarquel::Kelm::BrushModel;
using Tarquel::Kelm::CylinderCaster;
using Tarquel::Kelm::EngineSoundSynth;
using Tarquel::Kelm::MagicFormula;
using Tarquel::Kelm::MagicFormulaModel;
using Tarquel::Kelm::OriginalMagicFormulaModel;

// Torvix names this exact global function as a friend, which is what allows expressions such as
// &Torvix::_radius on private members. Moving a block into a helper function takes that access
// away, and the helper would need its own friend declaration. The quoted keys are what documents
// carry: a C++ member can be renamed freely if its string stays, but a changed string no longer
// matches existing documents.
void RegisterVehicleComponents(engine::ComponentRegistry& registry) {
  // Tyre models: records held by value in each wheel's configuration. The peak slips are found at
  // the wheel's creation, so they are not stored.
  registry.Record<MagicFormula>("Tarquel::Kelm::MagicFormula")
      .Field("_b", &MagicFormula::_b)
      .Field("_c", &MagicFormula::_c)
      .Field("_d", &MagicFormula::_d)
      .Field("_e", &MagicFormula::_e);
  // Nests two of the records above, one curve per direction, so each direction has its own four
  // coefficients. Torvix::Awake prepares the magic-formula models, so the coefficients must be
  // written before the wheel wakes.
  registry.Record<MagicFormulaModel>("Tarquel::Kelm::MagicFormulaModel")
      .Field("_longitudinal", &MagicFormulaModel::_longitudinal)
      .Field("_lateral", &MagicFormulaModel::_lateral);
  // Stores a single nested curve, where MagicFormulaModel stores one for each direction. A
  // document therefore needs one more level of nesting to reach a coefficient: _magicFormula
  // first, then _b, _c, _d or _e.
  registry.Record<OriginalMagicFormulaModel>("Tarquel::Kelm::OriginalMagicFormulaModel")
      .Field("_magicFormula", &OriginalMagicFormulaModel::_magicFormula);
  // Every Torvix holds all three tyre models side by side, whichever one it uses. Values written
  // here can thus stay in a document while _tireModel selects another model, and switching back
  // needs no new data.
  registry.Record<BrushModel>("Tarquel::Kelm::BrushModel")
      .Field("_mu", &BrushModel::_mu)
      .Field("_contactPatchLength", &BrushModel::_contactPatchLength)
      .Field("_longitudinalStiffness", &BrushModel::_longitudinalStiffness)
      .Field("_lateralStiffness", &BrushModel::_lateralStiffness)
      .Field("_mu_factor_Material", &BrushModel::_mu_factor_Material);

  // The wheel builds its caster at run time; documents that carry one go through the clamps.
  registry.Register<CylinderCaster>("Tarquel::Kelm::CylinderCaster")
      .Property("_radius", &CylinderCaster::Radius, &CylinderCaster::SetRadius)
      .Property("_width", &CylinderCaster::Width, &CylinderCaster::SetWidth)
      .Property("_resolution", &CylinderCaster::Resolution, &CylinderCaster::SetResolution);

  // Skid marks: the ring is sized from maxMarks when the component wakes.
  registry.Register<QB_Skidmarks>("Norvane::QB_Skidmarks")
      .Field("maxMarks", &QB_Skidmarks::maxMarks)
      .Field("markWidth", &QB_Skidmarks::markWidth)
      .Field("groundOffset", &QB_Skidmarks::groundOffset);

  // All of these are plain fields, so values arrive exactly as the document gives them. That
  // differs from CylinderCaster above, whose keys go through its setters.
  registry.Register<EngineSoundSynth>("Tarquel::Kelm::EngineSoundSynth")
      .Field("cylinders", &EngineSoundSynth::cylinders)
      .Field("volume", &EngineSoundSynth::volume)
      .Field("idleLevel", &EngineSoundSynth::idleLevel)
      .Field("redlineRPM", &EngineSoundSynth::redlineRPM)
      .Field("fullVolumeSpeedKPH", &EngineSoundSynth::fullVolumeSpeedKPH)
      .Field("noiseLevel", &EngineSoundSynth::noiseLevel)
      .Field("seed", &EngineSoundSynth::seed);

  // Damage effects on the car's soft body: windows that break and impact sounds.
  registry.Register<QB_Glass>("Norvane::QB_Glass")
      .Field("sounds", &QB_Glass::sounds)
      .Field("threshold", &QB_Glass::threshold)
      .Field("audioSource", &QB_Glass::audioSource)
      .Field("materialNumbers", &QB_Glass::materialNumbers)
      .Field("brokenMaterial", &QB_Glass::brokenMaterial)
      .Field("renderers", &QB_Glass::renderers)
      .Field("particles", &QB_Glass::particles)
      .Field("particlesPosition", &QB_Glass::particlesPosition);
  // The three thresholds are stored one by one, without being compared or sorted, so their order
  // relative to each other is whatever the document gives. The same goes for the match between a
  // clip and its threshold, which rests on the keys alone.
  registry.Register<QB_CollisionSound>("Norvane::QB_CollisionSound")
      .Field("lightImpactSound", &QB_CollisionSound::lightImpactSound)
      .Field("mediumImpactSound", &QB_CollisionSound::mediumImpactSound)
      .Field("heavyImpactSound", &QB_CollisionSound::heavyImpactSound)
      .Field("lightThreshold", &QB_CollisionSound::lightThreshold)
      .Field("mediumThreshold", &QB_CollisionSound::mediumThreshold)
      .Field("highThreshold", &QB_CollisionSound::highThreshold)
      .Field("collisionCooldown", &QB_CollisionSound::collisionCooldown);

  // Cameras. The orbit rig's follow flag is also switched at run time by the scene's toggles.
  registry.Register<QB_OrbitalCameraController>("Norvane::QB_OrbitalCameraController")
      .Field("target", &QB_OrbitalCameraController::target)
      .Field("distance", &QB_OrbitalCameraController::distance)
      .Field("xSpeed", &QB_OrbitalCameraController::xSpeed)
      .Field("ySpeed", &QB_OrbitalCameraController::ySpeed)
      .Field("yMinLimit", &QB_OrbitalCameraController::yMinLimit)
      .Field("yMaxLimit", &QB_OrbitalCameraController::yMaxLimit)
      .Field("damping", &QB_OrbitalCameraController::damping)
      .Field("followTargetYRotation", &QB_OrbitalCameraController::followTargetYRotation)
      .Field("yRotationOffset", &QB_OrbitalCameraController::yRotationOffset)
      .Field("followSpeed", &QB_OrbitalCameraController::followSpeed)
      .Method("SetDistance", &QB_OrbitalCameraController::SetDistance);
  // Uses the same softBody and parentNodeSet keys as Torvix, so the camera too is attached through
  // a body and a named node set rather than a position. The two y limits are stored unclamped
  // here, unlike the vertical angles of OrbitCamera below.
  registry.Register<QB_FpsCameraController>("Norvane::QB_FpsCameraController")
      .Field("softBody", &QB_FpsCameraController::softBody)
      .Field("parentNodeSet", &QB_FpsCameraController::parentNodeSet)
      .Field("xSpeed", &QB_FpsCameraController::xSpeed)
      .Field("ySpeed", &QB_FpsCameraController::ySpeed)
      .Field("yMinLimit", &QB_FpsCameraController::yMinLimit)
      .Field("yMaxLimit", &QB_FpsCameraController::yMaxLimit);
  {
    // Private fields, read through the editor's limits: vertical angles within +-89.999, distances and
    // damping not below 0.
    using C = OrbitCamera;
    // Builds a reader for one float member, since Property needs a getter and a setter. The member
    // pointer is captured by value because the parameter m is gone once the outer lambda returns,
    // while the registry calls the reader later; capturing it by reference would leave it
    // dangling. Access to a private member is checked where &C::_damping and the like are written,
    // in this function's body, not where the reader runs.
    const auto get = [](float C::*m) { return [m](const C& c) { return c.*m; }; };
    // Builds a setter that clamps to the fixed limit on both sides: 120 is stored as 89.999, -95
    // as -89.999, and 30 stays 30. It doesn't look at the camera's own minimum and maximum, so
    // _verticalAngle can be written before or after them with the same result, and a value outside
    // that narrower range is still stored.
    const auto vertical = [](float C::*m) {
      return [m](C& c, float v) {
        c.*m = engine::Mathf::Clamp(v, -C::kVerticalAngleLimit, C::kVerticalAngleLimit);
      };
    };
    // Raises negative input to zero and leaves the rest alone, with no upper bound: -2 is stored
    // as 0, and 3.5 as 3.5.
    const auto nonNegative = [](float C::*m) { return [m](C& c, float v) { c.*m = v < 0.0f ? 0.0f : v; }; };
    // Limits work on one key at a time, so no pair such as _minDistance and _maxDistance is
    // compared or swapped here. The keys bound with Field skip the limits: -1 written to
    // _minDistance becomes 0, but -1 written to _distance is stored as -1. When adding a key,
    // choose Property if the stored value must keep a range.
    registry.Register<C>("Tarquel::Common::OrbitCamera")
        .Field("_target", &C::_target)
        .Field("_horizontalAngle", &C::_horizontalAngle)
        .Property("_minVerticalAngle", get(&C::_minVerticalAngle), vertical(&C::_minVerticalAngle))
        .Property("_maxVerticalAngle", get(&C::_maxVerticalAngle), vertical(&C::_maxVerticalAngle))
        .Property("_verticalAngle", get(&C::_verticalAngle), vertical(&C::_verticalAngle))
        .Property("_minDistance", get(&C::_minDistance), nonNegative(&C::_minDistance))
        .Property("_maxDistance", get(&C::_maxDistance), nonNegative(&C::_maxDistance))
        .Field("_distance", &C::_distance)
        .Field("_height", &C::_height)
        .Property("_damping", get(&C::_damping), nonNegative(&C::_damping))
        .Field("_mouseSensitivity", &C::_mouseSensitivity)
        .Field("_mouseScrollSensitivity", &C::_mouseScrollSensitivity);
  }

  // The suspension-wheel car: wheels, axles, drivetrain and player control. Documents write the
  // fields directly, as the editor does (the properties' clamps apply to code only).
  {
    using Tarquel::Kelm::Axle;
    using Tarquel::Kelm::CarController;
    using Tarquel::Kelm::PlayerCarControl;
    using Tarquel::Kelm::SlipMethod;
    using Tarquel::Kelm::StopSlidingDownSlope;
    using Tarquel::Kelm::TireModel;
    using Tarquel::Kelm::Torvix;
    using Tarquel::Kelm::TorvixCollisionType;
    // Documents name the enumerators by these strings, so a new enumerator can't be named in one
    // until it has an entry here. The choice matters early: Torvix::Awake prepares the cylinder
    // caster for the cylinder cast, so the value must be written before the wheel wakes. A wheel
    // left at its initial value casts a ray.
    registry.Enum<TorvixCollisionType>({{"Ray", TorvixCollisionType::Ray},
                                        {"Sphere", TorvixCollisionType::Sphere},
                                        {"Cylinder", TorvixCollisionType::Cylinder}});
    // The words Normal and Original appear again in TireModel below, but each list is bound to its
    // own enum type. Slip method and tyre model are chosen independently; a new wheel starts with
    // Normal slip and the Original tyre model.
    registry.Enum<SlipMethod>({{"Normal", SlipMethod::Normal}, {"Original", SlipMethod::Original}});
    // Names which of the three models stored in the wheel supplies the tyre force. It changes only
    // the selection and leaves the models' stored parameters as they are.
    registry.Enum<TireModel>(
        {{"Normal", TireModel::Normal}, {"Original", TireModel::Original}, {"Brush", TireModel::Brush}});
    // Field writes go past the setters, so their limits don't apply: _cylinderResolution written
    // as 5 stays 5, while SetCylinderResolution(5) gives 8, and a camber of 60 stays 60 instead of
    // 45. Code reading these members can't rely on the setter ranges; SuspensionCompressionRate,
    // for one, counts the travel as at least 0.001 itself. softBody and parentNodeSet must be set
    // before Start, which binds the wheel to its node, or it stays unbound. Steer angle, torques
    // and the anti-roll-bar force are missing from the keys because the drivetrain and axle set
    // them at run time.
    registry.Register<Torvix>("Tarquel::Kelm::Torvix")
        .Field("_collisionType", &Torvix::_collisionType)
        .Field("_layerMask", &Torvix::_layerMask)
        .Field("_queryTriggerInteraction", &Torvix::_queryTriggerInteraction)
        .Field("_slipMethod", &Torvix::_slipMethod)
        .Field("_tireModel", &Torvix::_tireModel)
        .Field("_radius", &Torvix::_radius)
        .Field("_inertia", &Torvix::_inertia)
        .Field("_minDenominator", &Torvix::_minDenominator)
        .Field("_clampFrictionTorque", &Torvix::_clampFrictionTorque)
        .Field("_width", &Torvix::_width)
        .Field("_cylinderResolution", &Torvix::_cylinderResolution)
        .Field("_suspensionSpring", &Torvix::_suspensionSpring)
        .Field("_suspensionBump", &Torvix::_suspensionBump)
        .Field("_suspensionRebound", &Torvix::_suspensionRebound)
        .Field("_suspensionTravel", &Torvix::_suspensionTravel)
        .Field("_camberAngle", &Torvix::_camberAngle)
        .Field("_toeAngle", &Torvix::_toeAngle)
        .Field("_magicFormulaModel", &Torvix::_magicFormulaModel)
        .Field("_originalMagicFormulaModel", &Torvix::_originalMagicFormulaModel)
        .Field("_brushModel", &Torvix::_brushModel)
        .Field("_enableFrictionCircle", &Torvix::_enableFrictionCircle)
        .Field("_rollingResistanceCoef", &Torvix::_rollingResistanceCoef)
        .Field("_groundOffset", &Torvix::_groundOffset)
        .Field("_model", &Torvix::_model)
        .Field("softBody", &Torvix::softBody)
        .Field("parentNodeSet", &Torvix::parentNodeSet);
    // An axle is a record, not a component, and lives inside the _axles member of CarController.
    // Steering, drive and handbrake are set per axle, so the car's layout is a matter of data.
    // Only the bar's stiffness is stored; the resulting force is handed to the wheels while
    // driving.
    registry.Record<Axle>("Tarquel::Kelm::Axle")
        .Field("_leftWheel", &Axle::_leftWheel)
        .Field("_rightWheel", &Axle::_rightWheel)
        .Field("_steer", &Axle::_steer)
        .Field("_drive", &Axle::_drive)
        .Field("_handbrake", &Axle::_handbrake)
        .Field("_antiRollBarStiffness", &Axle::_antiRollBarStiffness);
    // These are the car-wide settings; the values derived for a single wheel reach it through
    // Torvix setters such as SetSteerAngle and SetBrakeTorque. _driveWheelRadius is a separate
    // value from each wheel's _radius, and registration doesn't link them, so a change of wheel
    // size in a document may need both. Keys copy the member spelling exactly, including
    // _counterStreet and the two without an underscore.
    registry.Register<CarController>("Tarquel::Kelm::CarController")
        .Field("_maxSteerAngle", &CarController::_maxSteerAngle)
        .Field("_maxForwardSpeedKPH", &CarController::_maxForwardSpeedKPH)
        .Field("_maxBackwardSpeedKPH", &CarController::_maxBackwardSpeedKPH)
        .Field("_maxMotorTorque", &CarController::_maxMotorTorque)
        .Field("_maxMotorFrictionTorque", &CarController::_maxMotorFrictionTorque)
        .Field("_motorInertia", &CarController::_motorInertia)
        .Field("_finalGearRatio", &CarController::_finalGearRatio)
        .Field("_driveWheelRadius", &CarController::_driveWheelRadius)
        .Field("_maxBrakeTorque", &CarController::_maxBrakeTorque)
        .Field("_handbrakeTorque", &CarController::_handbrakeTorque)
        .Field("_counterStreet", &CarController::_counterStreet)
        .Field("_axles", &CarController::_axles)
        .Field("EngineSound", &CarController::EngineSound)
        .Field("IndexMaterialsCarColor", &CarController::IndexMaterialsCarColor);
    registry.Register<PlayerCarControl>("Tarquel::Kelm::PlayerCarControl")
        .Field("_steerTime", &PlayerCarControl::_steerTime)
        .Field("_throttleTime", &PlayerCarControl::_throttleTime)
        .Field("_brakeTime", &PlayerCarControl::_brakeTime)
        .Field("steerCurve", &PlayerCarControl::steerCurve)
        .Field("dashboard", &PlayerCarControl::dashboard);
    registry.Register<StopSlidingDownSlope>("Tarquel::Kelm::StopSlidingDownSlope")
        .Field("_maxSlopeAngle", &StopSlidingDownSlope::_maxSlopeAngle)
        .Field("_maxSpeedKPH", &StopSlidingDownSlope::_maxSpeedKPH)
        .Field("_enableLongitudinalGravity", &StopSlidingDownSlope::_enableLongitudinalGravity);
  }

  // The soft-body-native car: wheels, controller; the dashboard and the friction-circle display.
  {
    using Norvane::QB_CarController;
    using Norvane::QB_Dashboard;
    using Norvane::QB_Wheel;
    using Tarquel::Kelm::UI::FrictionCircle;
    // Side is nested in QB_Wheel, so it is registered under its qualified type, just before the
    // component whose side key uses it.
    registry.Enum<QB_Wheel::Side>({{"Left", QB_Wheel::Side::Left}, {"Right", QB_Wheel::Side::Right}});
    // This wheel shares no settings with Torvix, and its keys are spelled differently: radius
    // here, _radius there. Settings can't be moved from one wheel type to the other by changing
    // the component name alone. antiRollForce and stabilityForce are also keys of
    // QB_CarController; each is written separately, and registration copies neither to the other.
    registry.Register<QB_Wheel>("Norvane::QB_Wheel")
        .Field("side", &QB_Wheel::side)
        .Field("radius", &QB_Wheel::radius)
        .Field("springStrength", &QB_Wheel::springStrength)
        .Field("damping", &QB_Wheel::damping)
        .Field("softBody", &QB_Wheel::softBody)
        .Field("longitudinalFriction", &QB_Wheel::longitudinalFriction)
        .Field("lateralFriction", &QB_Wheel::lateralFriction)
        .Field("groundLayer", &QB_Wheel::groundLayer)
        .Field("maxBrakeForce", &QB_Wheel::maxBrakeForce)
        .Field("downforceCoefficient", &QB_Wheel::downforceCoefficient)
        .Field("contactSampleCount", &QB_Wheel::contactSampleCount)
        .Field("antiRollForce", &QB_Wheel::antiRollForce)
        .Field("stabilityForce", &QB_Wheel::stabilityForce)
        .Field("wheelModel", &QB_Wheel::wheelModel)
        .Field("slipThreshold", &QB_Wheel::slipThreshold)
        .Field("audioSource", &QB_Wheel::audioSource);
    // Each string is paired with its enumerator explicitly, so the order of this list has no
    // meaning and may differ from the order of declaration.
    registry.Enum<QB_CarController::Drive>({{"FWD", QB_CarController::Drive::FWD},
                                            {"AWD", QB_CarController::Drive::AWD},
                                            {"RWD", QB_CarController::Drive::RWD}});
    // Related settings are stored independently, with no check between them: neutralIndex isn't
    // compared with the length of gearRatios, nor shiftDownRPM with shiftUpRPM. Anyone who edits
    // one in a document should look at its partner as well. currentCamera is a key beside the
    // cameras list, so a document can choose its starting value.
    registry.Register<QB_CarController>("Norvane::QB_CarController")
        .Field("motorForce", &QB_CarController::motorForce)
        .Field("maxRPM", &QB_CarController::maxRPM)
        .Field("idleRPM", &QB_CarController::idleRPM)
        .Field("brakeForce", &QB_CarController::brakeForce)
        .Field("steerAngle", &QB_CarController::steerAngle)
        .Field("torqueCurve", &QB_CarController::torqueCurve)
        .Field("rpmDamping", &QB_CarController::rpmDamping)
        .Field("minRPM", &QB_CarController::minRPM)
        .Field("gearRatios", &QB_CarController::gearRatios)
        .Field("neutralIndex", &QB_CarController::neutralIndex)
        .Field("differentialRatio", &QB_CarController::differentialRatio)
        .Field("shiftUpRPM", &QB_CarController::shiftUpRPM)
        .Field("shiftDownRPM", &QB_CarController::shiftDownRPM)
        .Field("automaticTransmission", &QB_CarController::automaticTransmission)
        .Field("autoShiftDelay", &QB_CarController::autoShiftDelay)
        .Field("wheelNodes", &QB_CarController::wheelNodes)
        .Field("wheels", &QB_CarController::wheels)
        .Field("steeringWheelAngle", &QB_CarController::steeringWheelAngle)
        .Field("antiRollForce", &QB_CarController::antiRollForce)
        .Field("stabilityForce", &QB_CarController::stabilityForce)
        .Field("maxRollAngle", &QB_CarController::maxRollAngle)
        .Field("drive", &QB_CarController::drive)
        .Field("idleAudioSource", &QB_CarController::idleAudioSource)
        .Field("lowRPMAudioSource", &QB_CarController::lowRPMAudioSource)
        .Field("highRPMAudioSource", &QB_CarController::highRPMAudioSource)
        .Field("idleMaxVolume", &QB_CarController::idleMaxVolume)
        .Field("lowRPMMaxVolume", &QB_CarController::lowRPMMaxVolume)
        .Field("highRPMMaxVolume", &QB_CarController::highRPMMaxVolume)
        .Field("minPitch", &QB_CarController::minPitch)
        .Field("maxPitch", &QB_CarController::maxPitch)
        .Field("lowRPMThreshold", &QB_CarController::lowRPMThreshold)
        .Field("highRPMThreshold", &QB_CarController::highRPMThreshold)
        .Field("cameras", &QB_CarController::cameras)
        .Field("currentCamera", &QB_CarController::currentCamera)
        .Field("steeringWheel", &QB_CarController::steeringWheel)
        .Field("steeringWheelParent", &QB_CarController::steeringWheelParent);
    // Both displays are registered after the two cars, and neither is bound to this block's car
    // alone: PlayerCarControl above has a dashboard key, and FrictionCircle has a _torvix key. Of
    // the two, only _standardForce goes through a setter; the other keys are stored as written.
    registry.Register<QB_Dashboard>("Norvane::QB_Dashboard")
        .Field("speed", &QB_Dashboard::speed)
        .Field("gear", &QB_Dashboard::gear)
        .Field("fps", &QB_Dashboard::fps)
        .Field("rpm", &QB_Dashboard::rpm)
        .Field("handbrake", &QB_Dashboard::handbrake)
        .Field("currentCar", &QB_Dashboard::currentCar);
    // The standard force keeps the editor's minimum of 1000.
    registry.Register<FrictionCircle>("Tarquel::Kelm::UI::FrictionCircle")
        .Field("_torvix", &FrictionCircle::_torvix)
        .Field("_forceCircle", &FrictionCircle::_forceCircle)
        .Field("_forcePoint", &FrictionCircle::_forcePoint)
        .Field("_slipRatioText", &FrictionCircle::_slipRatioText)
        .Field("_slipAngleText", &FrictionCircle::_slipAngleText)
        .Property("_standardForce", &FrictionCircle::standardForce, &FrictionCircle::SetStandardForce);
  }
}
