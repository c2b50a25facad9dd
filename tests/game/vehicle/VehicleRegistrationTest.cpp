/*
 * Checks that values given as document data reach vehicle types through a component registry. The
 * fixture registers the engine's and the vehicle's types in its own registry. One test fills plain
 * tyre-model records by type name and the other sets single fields on a live component, and both
 * read the results back through getters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/ReadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/vehicle/BrushModel.h"
#include "game/vehicle/CylinderCaster.h"
#include "game/vehicle/MagicFormulaModel.h"
#include "game/vehicle/VehicleRegistration.h"

namespace {

using Tarquel::Kelm::BrushModel;
using Tarquel::Kelm::CylinderCaster;
using Tarquel::Kelm::MagicFormulaModel;

class VehicleRegistrationTest : public ::testing::Test {
 protected:
  VehicleRegistrationTest() {
    engine::RegisterEngineComponents(registry);
    RegisterVehicleComponents(registry);
  }

  // T must be the type that `type` names, because the record is passed on by bare address. A
  // failed ASSERT leaves only this helper, so the caller goes on with an unfilled record.
  template <class T>
  void ReadRecord(const char* type, T& record, const nlohmann::json& fields) {
    const engine::TypeInfo* info = registry.Find(type);
    ASSERT_NE(info, nullptr) << type;
    engine::ReadContext ctx(registry, "car.template.json");
    registry.ReadFields(*info, &record, fields, ctx);
  }

  engine::ComponentRegistry registry;
  engine::Runtime runtime;
};

TEST_F(VehicleRegistrationTest, StoredTyreValuesReplaceTheModelDefaults) {
  BrushModel brush;
  ReadRecord("Tarquel::Kelm::BrushModel", brush, {{"_mu", 1.1}, {"_mu_factor_Material", 0.8}});
  EXPECT_FLOAT_EQ(brush.Mu(), 1.1f);
  EXPECT_FLOAT_EQ(brush.MuFactorMaterial(), 0.8f);
  EXPECT_FLOAT_EQ(brush.ContactPatchLength(), 0.2f);  // not stored: the default stays

  MagicFormulaModel model;
  // The nested record is partial too: B keeps its 10, and the longitudinal curve, not mentioned at
  // all, keeps its C of 1.8.
  ReadRecord("Tarquel::Kelm::MagicFormulaModel", model, {{"_lateral", {{"_c", 1.4}, {"_d", 1.2}}}});
  EXPECT_FLOAT_EQ(model.Lateral().C(), 1.4f);
  EXPECT_FLOAT_EQ(model.Lateral().D(), 1.2f);
  EXPECT_FLOAT_EQ(model.Lateral().B(), 10.0f);
  EXPECT_FLOAT_EQ(model.Longitudinal().C(), 1.8f);
}

TEST_F(VehicleRegistrationTest, DocumentValuesOfTheCasterPassThroughItsClamps) {
  auto& caster = engine::GameObject::Create("CylinderCast").AddComponent<CylinderCaster>();
  // A value out of range is still accepted: SetField returns true and the setting is raised to its
  // minimum, here 0 to 0.01 and below 4 to 8.
  EXPECT_TRUE(registry.SetField(caster, "_radius", 0.0));
  EXPECT_TRUE(registry.SetField(caster, "_resolution", 4));
  EXPECT_TRUE(registry.SetField(caster, "_width", 0.25));
  EXPECT_FLOAT_EQ(caster.Radius(), 0.01f);
  EXPECT_EQ(caster.Resolution(), 8);
  EXPECT_FLOAT_EQ(caster.Width(), 0.25f);
}

}  // namespace
