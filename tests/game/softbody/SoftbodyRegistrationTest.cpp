/*
 * Loads scene documents from a temporary content folder and checks the soft-body components that
 * come out. The fixture registers component types and loaders, and the tests write files with
 * Write or SaveTrussFile before they ask the content module for a scene. Together they cover a
 * scene with sound values, one whose truss file is refused, and one with pass counts out of range.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyConstraint.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/SoftbodyRegistration.h"
#include "game/softbody/TrussFile.h"
#include "tests/game/softbody/SoftBodyScene.h"
#include "tests/support/TempDir.h"

namespace {

using Norvane::QB_SoftBody;
using Norvane::QB_SoftBodyConstraint;

// Owns a fresh folder, registry and runtime for each test. The constructor fills the registry
// before the content module is installed with it, and adds the truss loaders before a test can
// load a document.
class SoftbodyDocuments : public testing::Test {
 protected:
  SoftbodyDocuments() {
    engine::RegisterEngineComponents(registry);
    RegisterSoftbodyComponents(registry);
    std::filesystem::create_directories(dir.path() / "content");
    runtime = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{.contentRoot = dir.path() / "content", .dataFolder = dir.path() / "data"});
    content = &engine::ContentModule::Install(*runtime, registry);
    RegisterSoftbodyLoaders(*content);
  }
  // Ends the runtime while the registry and the folder it was set up with still exist.
  ~SoftbodyDocuments() override { runtime.reset(); }

  void Write(const std::string& path, const std::string& text) {
    const auto file = dir.path() / "content" / path;
    // Creates the parent folders first, because an output stream does not create them and would
    // fail without a message.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // test loads it. Binary mode keeps line ends as given.
    std::ofstream(file, std::ios::binary) << text;
  }

  testing_support::TempDir dir;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  // Points at the module that Install returns; the fixture does not own it.
  engine::ContentModule* content = nullptr;
};

TEST_F(SoftbodyDocuments, SceneBuildsConfiguredBodiesManagersAndSnaps) {
  auto truss = softbody_test::LineTruss(3);
  // The set holds node 2, the last of the three, and gives the scene's snap and selectedNodeSets a
  // name to refer to.
  truss->nodesSet = {{"Hook", {2}}};
  ASSERT_TRUE(SaveTrussFile(*truss, dir.path() / "content" / "trusses" / "line.truss.json"));
  Write("scenes/demo.scene.json", R"({"objects": [
    {"name": "Managers", "components": [
      {"type": "Norvane::QB_SoftBodyManager", "solverIterations": 5, "collisionIterations": 2, "friction": 0.5,
       "collisionLayers": [0, 1]},
      {"type": "Norvane::QB_ConstraintsManager", "breakForceMultiplier": 500}]},
    {"name": "Base", "position": [0, 0, 0], "components": [
      {"type": "Norvane::QB_SoftBody", "truss": "trusses/line.truss.json"}]},
    {"name": "Trailer", "position": [0, 0, 2], "components": [
      {"type": "Norvane::QB_SoftBody", "truss": "trusses/line.truss.json", "stiffnessModifier": 0.5,
       "useNodeSets": false, "nodeBindsLayer": 7, "selectedNodeSets": ["Hook"]},
      {"type": "Norvane::QB_SoftBodyConstraint", "baseBody": {"object": "Base", "component": "Norvane::QB_SoftBody"},
       "snaps": [{"type": "Edge", "nodeAName": "Hook", "nodeBName": "Hook", "minLimit": 0.5, "maxLimit": 1.5,
                  "strength": 3, "master": true}]}]}]})");
  engine::LogCapture log;
  const auto roots = content->LoadDocument("scenes/demo.scene.json");
  // Roots follow the order of the document: 0 is Managers, 1 is Base and 2 is Trailer. The
  // indexing below relies on this, so a wrong count stops the test here.
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  auto* manager = roots[0]->GetComponent<Norvane::QB_SoftBodyManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->solverIterations, 5);
  EXPECT_EQ(manager->collisionIterations, 2);
  EXPECT_FLOAT_EQ(manager->friction, 0.5f);
  EXPECT_EQ(manager->collisionLayers, engine::LayerMask::Of({0, 1}));
  EXPECT_FLOAT_EQ(roots[0]->GetComponent<Norvane::QB_ConstraintsManager>()->breakForceMultiplier, 500.0f);

  auto* trailer = roots[2]->GetComponent<QB_SoftBody>();
  ASSERT_NE(trailer, nullptr);
  ASSERT_NE(trailer->truss, nullptr);
  // The asset takes its name from the file, with the folder and the whole ".truss.json" ending
  // removed.
  EXPECT_EQ(trailer->truss->name(), "line");
  EXPECT_FLOAT_EQ(trailer->stiffnessModifier, 0.5f);
  EXPECT_FALSE(trailer->useNodeSets);
  EXPECT_EQ(trailer->selectedNodeSets, std::vector<std::string>{"Hook"});
  // The layer from the document has reached a node's own object, so it was applied before the body
  // was built.
  EXPECT_EQ(trailer->nodeBinds[0]->gameObject().layer(), 7);
  // Base and Trailer have both registered with the manager from the same document.
  EXPECT_EQ(manager->softBodiesCount(), 2);

  auto* constraint = roots[2]->GetComponent<QB_SoftBodyConstraint>();
  ASSERT_NE(constraint, nullptr);
  // The object name and component type in the document must resolve to the very component on Base.
  EXPECT_EQ(constraint->baseBody.get(), roots[1]->GetComponent<QB_SoftBody>());
  ASSERT_EQ(constraint->snaps.size(), 1u);
  const QB_SoftBodyConstraint::Snap& snap = constraint->snaps[0];
  EXPECT_EQ(snap.type, QB_SoftBodyConstraint::SnapType::Edge);
  EXPECT_EQ(snap.nodeAName, "Hook");
  EXPECT_FLOAT_EQ(snap.maxLimit, 1.5f);
  EXPECT_FLOAT_EQ(snap.strength, 3.0f);
  EXPECT_TRUE(snap.master);
}

TEST_F(SoftbodyDocuments, BrokenTrussFileIsReportedAndLeavesTheFieldEmpty) {
  // Only the positions are given, so required arrays such as nodeMass are missing and the loader
  // refuses the file.
  Write("trusses/bad.truss.json", R"({"nodePosition": [[0, 0, 0]]})");
  Write("scenes/bad.scene.json", R"({"objects": [
    {"name": "Car", "components": [{"type": "Norvane::QB_SoftBody", "truss": "trusses/bad.truss.json"}]}]})");
  engine::LogCapture log;
  const auto roots = content->LoadDocument("scenes/bad.scene.json");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_TRUE(log.Contains("trusses/bad.truss.json"));
  // The refused truss does not cost the scene its component: the body is still there, but with no
  // truss it has built no node binds.
  auto* body = roots[0]->GetComponent<QB_SoftBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->truss, nullptr);
  EXPECT_TRUE(body->nodeBinds.empty());
}

}  // namespace

namespace {

TEST_F(SoftbodyDocuments, PassCountsOutsideTheirEditorRangesAreClampedWithAWarning) {
  // One value lies above its range and one below, so both ends of the clamp are exercised:
  // 1000000000 drops to the maximum and -3 rises to 0.
  Write("scenes/passes.scene.json", R"({"objects": [
    {"name": "Managers", "components": [{"type": "Norvane::QB_SoftBodyManager",
      "solverIterations": 1000000000, "collisionIterations": -3}]}]})");
  engine::LogCapture log;
  const auto roots = content->LoadDocument("scenes/passes.scene.json");
  ASSERT_EQ(roots.size(), 1u);
  auto* manager = roots[0]->GetComponent<Norvane::QB_SoftBodyManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->solverIterations, Norvane::QB_SoftBodyManager::kMaxSolverIterations);
  EXPECT_EQ(manager->collisionIterations, 0);
  // The warning quotes the value as written in the document, not the clamped one, and appears once
  // per field.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "solverIterations 1000000000 is outside 0..64"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "collisionIterations -3 is outside 0..16"), 1u);
}

}  // namespace
