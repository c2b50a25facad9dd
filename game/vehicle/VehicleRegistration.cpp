#include "game/vehicle/VehicleRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/math/Mathf.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/vehicle/BrushModel.h"
#include "game/vehicle/CylinderCaster.h"
#include "game/vehicle/EngineSoundSynth.h"
#include "game/vehicle/MagicFormula.h"
#include "game/vehicle/MagicFormulaModel.h"
#include "game/vehicle/OrbitCamera.h"
#include "game/vehicle/OriginalMagicFormulaModel.h"
#include "game/vehicle/QB_FpsCameraController.h"
#include "game/vehicle/QB_OrbitalCameraController.h"
#include "game/vehicle/QB_Skidmarks.h"

using Norvane::QB_FpsCameraController;
using Norvane::QB_OrbitalCameraController;
using Norvane::QB_Skidmarks;
using Tarquel::Common::OrbitCamera;
using Tarquel::Kelm::BrushModel;
using Tarquel::Kelm::CylinderCaster;
using Tarquel::Kelm::EngineSoundSynth;
using Tarquel::Kelm::MagicFormula;
using Tarquel::Kelm::MagicFormulaModel;
using Tarquel::Kelm::OriginalMagicFormulaModel;

void RegisterVehicleComponents(engine::ComponentRegistry& registry) {
  // Tyre models: records held by value in each wheel's configuration. The peak slips are found at
  // the wheel's creation, so they are not stored.
  registry.Record<MagicFormula>("Tarquel::Kelm::MagicFormula")
      .Field("_b", &MagicFormula::_b)
      .Field("_c", &MagicFormula::_c)
      .Field("_d", &MagicFormula::_d)
      .Field("_e", &MagicFormula::_e);
  registry.Record<MagicFormulaModel>("Tarquel::Kelm::MagicFormulaModel")
      .Field("_longitudinal", &MagicFormulaModel::_longitudinal)
      .Field("_lateral", &MagicFormulaModel::_lateral);
  registry.Record<OriginalMagicFormulaModel>("Tarquel::Kelm::OriginalMagicFormulaModel")
      .Field("_magicFormula", &OriginalMagicFormulaModel::_magicFormula);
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

  registry.Register<EngineSoundSynth>("Tarquel::Kelm::EngineSoundSynth")
      .Field("cylinders", &EngineSoundSynth::cylinders)
      .Field("volume", &EngineSoundSynth::volume)
      .Field("idleLevel", &EngineSoundSynth::idleLevel)
      .Field("redlineRPM", &EngineSoundSynth::redlineRPM)
      .Field("fullVolumeSpeedKPH", &EngineSoundSynth::fullVolumeSpeedKPH)
      .Field("noiseLevel", &EngineSoundSynth::noiseLevel)
      .Field("seed", &EngineSoundSynth::seed);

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
    const auto get = [](float C::*m) { return [m](const C& c) { return c.*m; }; };
    const auto vertical = [](float C::*m) {
      return [m](C& c, float v) {
        c.*m = engine::Mathf::Clamp(v, -C::kVerticalAngleLimit, C::kVerticalAngleLimit);
      };
    };
    const auto nonNegative = [](float C::*m) { return [m](C& c, float v) { c.*m = v < 0.0f ? 0.0f : v; }; };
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
}
