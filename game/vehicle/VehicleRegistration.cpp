#include "game/vehicle/VehicleRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/vehicle/BrushModel.h"
#include "game/vehicle/CylinderCaster.h"
#include "game/vehicle/EngineSoundSynth.h"
#include "game/vehicle/MagicFormula.h"
#include "game/vehicle/MagicFormulaModel.h"
#include "game/vehicle/OriginalMagicFormulaModel.h"
#include "game/vehicle/QB_Skidmarks.h"

using Norvane::QB_Skidmarks;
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
}
