/*
 * Checks that SoftBodyManager mirrors truss nodes as sphere objects in the scene and copies them
 * back. The path is UpdateSoftBodyList, then CreateSphereColliders, which builds a container with
 * one object per truss and one child per node; after that, positions can be written out to the
 * spheres or read back from them. Reading back also measures the link lengths again. The tests run
 * these steps against small triangle trusses, including the cases where a step was left out or an
 * object has gone, and compare positions, log texts and the gizmo picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/GizmoWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/authoring/SoftBodyManager.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "tests/support/TempDir.h"

namespace {

using Norvane::QB_SoftBody;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

/// Three nodes (0,0,0), (1,0,0), (0,1,0); links 0-1, 1-2 and 0-2 with rest lengths 5 (not their
/// distances), and a fourth link naming node 9.
std::shared_ptr<OvTruss> Triangle(const std::string& name) {
  // The rest lengths of 5 differ from the real distances (1, about 1.414 and 1), so a test can
  // tell a measured length from one left alone. Two entries of linkNodes make one link, and the
  // last pair, 0 and 9, has no second node.
  auto t = OvTruss::CreateAsset();
  t->SetName(name);
  t->SetNodeCount(3);
  t->nodePosition = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  t->nodeMass = {1, 1, 1};
  t->SetLinkCount(4);
  t->linkNodes = {0, 1, 1, 2, 0, 2, 0, 9};
  t->linkLength = {5, 5, 5, 5};
  t->linkStiffness = {1, 1, 1, 1};
  return t;
}

// The data folder is declared before the runtime because the runtime's options take its path, and
// it is therefore also destroyed after the runtime.
class SyncFixture : public ::testing::Test {
 protected:
  SyncFixture()
      : runtime_(engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(),
                                        .dataFolder = data_.path()}) {
    // Made before any body, so the soft body manager is already in the scene when a body becomes
    // active.
    engine::GameObject::Create("Managers").AddComponent<Norvane::QB_SoftBodyManager>();
    sync = &engine::GameObject::Create("Sync").AddComponent<SoftBodyManager>();
  }

  // The object stays inactive until the truss, position and scale are set, so the body is not
  // activated half configured.
  QB_SoftBody& Body(const std::string& objectName, std::shared_ptr<OvTruss> truss, const glm::vec3& at,
                    const glm::vec3& scale = glm::vec3(1.0f)) {
    engine::GameObject& object = engine::GameObject::Create(objectName);
    object.SetActive(false);
    object.transform().SetPosition(at);
    object.transform().SetLocalScale(scale);
    auto& body = object.AddComponent<QB_SoftBody>();
    body.truss = std::move(truss);
    object.SetActive(true);
    return body;
  }
  // Valid only once CreateSphereColliders has run, since it dereferences the container.
  engine::Transform& Container() { return sync->ColliderContainer()->transform(); }

  testing_support::TempDir data_;
  engine::Runtime runtime_;
  SoftBodyManager* sync = nullptr;
};

TEST_F(SyncFixture, BuildsOneTrussObjectPerUsableBodyAndRebuildsCleanly) {
  engine::GameObject& look = engine::GameObject::Create("fff");
  // This mesh is the one the node objects are expected to share further down.
  look.AddComponent<engine::MeshFilter>().SetSharedMesh(std::make_shared<engine::Mesh>());
  look.AddComponent<engine::MeshRenderer>();
  QB_SoftBody& a = Body("CarA", Triangle("sedan"), {10, 0, 0});
  // An empty truss name makes the truss object fall back to a name built from the body's object,
  // TrussColliders_CarB.
  Body("CarB", Triangle(""), {0, 0, 0});
  engine::LogCapture log;
  sync->UpdateSoftBodyList();
  ASSERT_EQ(sync->SoftBodies().size(), 2u);
  sync->softBodies.emplace_back(nullptr);  // a missing body is warned about and skipped
  // Built twice on purpose: the second run has to replace the first one's objects, so the
  // container still has two children, not four.
  sync->CreateSphereColliders();
  sync->CreateSphereColliders();
  ASSERT_TRUE(sync->ColliderContainer());
  EXPECT_EQ(sync->ColliderContainer()->name(), "SoftBodyColliders");
  ASSERT_EQ(Container().childCount(), 2);
  EXPECT_EQ(Container().GetChild(0).gameObject().name(), "sedan");
  EXPECT_EQ(Container().GetChild(1).gameObject().name(), "TrussColliders_CarB");
  ExpectNear(Container().GetChild(0).position(), {10, 0, 0});
  engine::Transform* node1 = Container().GetChild(0).Find("Node_1");
  ASSERT_NE(node1, nullptr);
  // Node (1,0,0) on a body at (10,0,0) lands at (11,0,0).
  ExpectNear(node1->position(), {11, 0, 0});
  auto* sphere = node1->gameObject().GetComponent<engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger());
  EXPECT_EQ(sphere->radius(), 0.7f);
  EXPECT_EQ(node1->localScale(), glm::vec3(0.05f));
  EXPECT_EQ(node1->gameObject().GetComponent<engine::MeshFilter>()->sharedMesh(),
            look.GetComponent<engine::MeshFilter>()->sharedMesh());
  EXPECT_EQ(log.Lines()[0].text, "Collected 2 QB_SoftBody components.");
  // One warning for the missing body from each of the two builds.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_EQ(log.Lines()[1].text, "Created 3 SphereColliders for CarA under sedan.");

  // Reading unchanged objects back leaves the positions as they were.
  const auto before = a.truss->nodePosition;
  // Going out to world space and back must not drift, so a read without edits acts as a round
  // trip.
  sync->UpdateNodePositionsFromColliders();
  for (std::size_t i = 0; i < before.size(); ++i) ExpectNear(a.truss->nodePosition[i], before[i]);
}

TEST_F(SyncFixture, ReadBackMovesNodesAndRemeasuresEveryLinkInTrussSpace) {
  QB_SoftBody& body = Body("Car", Triangle("t"), {10, 0, 0});
  QB_SoftBody& scaled = Body("Big", Triangle("big"), {0, 0, 0}, glm::vec3(2.0f));
  sync->UpdateSoftBodyList();
  sync->CreateSphereColliders();
  engine::Transform* node1 = Container().GetChild(0).Find("Node_1");
  // The sphere is moved in world space. The body has no rotation and scale 1, so the same 0.5
  // arrives in truss space and x goes from 1 to 1.5.
  node1->SetPosition(node1->position() + glm::vec3(0.5f, 0, 0));
  sync->UpdateNodePositionsFromColliders();
  ExpectNear(body.truss->nodePosition[1], {1.5f, 0, 0});
  // Measured from the new positions: link 0 spans (0,0,0) to (1.5,0,0), and link 1 spans (1.5,0,0)
  // to (0,1,0), which is the root of 3.25, about 1.803.
  EXPECT_NEAR(body.truss->linkLength[0], 1.5f, 1e-5f);
  EXPECT_NEAR(body.truss->linkLength[1], std::sqrt(1.5f * 1.5f + 1.0f), 1e-5f);
  EXPECT_NEAR(body.truss->linkLength[2], 1.0f, 1e-5f);  // touches no moved node, loses its 5
  EXPECT_EQ(body.truss->linkLength[3], 5.0f);           // names no node: kept
  // A scaled body places its spheres scaled, and reads back its truss-space lengths.
  ExpectNear(Container().GetChild(1).Find("Node_2")->position(), {0, 2, 0});
  // At scale 2 the spheres of nodes 0 and 1 are 2 apart in the world, but the length is stored in
  // truss units, so it has to be 1.
  EXPECT_NEAR(scaled.truss->linkLength[0], 1.0f, 1e-5f);
  EXPECT_NEAR(scaled.truss->linkLength[2], 1.0f, 1e-5f);

  // Writing the truss out to the spheres again.
  body.truss->nodePosition[2] = {0, 3, 0};
  // The opposite direction: the truss is the source here, and node (0,3,0) is placed at (10,3,0)
  // by the body's position.
  sync->UpdateSphereColliderPositions();
  ExpectNear(Container().GetChild(0).Find("Node_2")->position(), {10, 3, 0});
}

TEST_F(SyncFixture, BodiesKeepTheirOwnTrussObjectsEvenWithOneName) {
  QB_SoftBody& first = Body("A", Triangle("same"), {0, 0, 0});
  // Both trusses are named "same", so finding a truss object by name alone would give both bodies
  // the first one.
  QB_SoftBody& second = Body("B", Triangle("same"), {5, 0, 0});
  sync->UpdateSoftBodyList();
  sync->CreateSphereColliders();
  ASSERT_EQ(Container().childCount(), 2);
  engine::Transform& secondObject = Container().GetChild(1);
  EXPECT_EQ(secondObject.gameObject().name(), "same");
  secondObject.Find("Node_0")->SetPosition({5, 4, 0});
  sync->UpdateNodePositionsFromColliders();
  // World (5,4,0) less the second body's position (5,0,0) gives (0,4,0). The first truss stays
  // put, which shows the edit reached the right body.
  ExpectNear(second.truss->nodePosition[0], {0, 4, 0});
  ExpectNear(first.truss->nodePosition[0], {0, 0, 0});
}

TEST_F(SyncFixture, WarningsAndMissingObjects) {
  QB_SoftBody& body = Body("Car", Triangle("t"), {0, 0, 0});
  sync->UpdateSoftBodyList();
  {
    // The capture has its own block, so its line count covers just these two calls. Without a
    // container each logs one line and does nothing else.
    engine::LogCapture log;
    sync->UpdateSphereColliderPositions();
    sync->UpdateNodePositionsFromColliders();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Collider container not found. Create colliders first.");
  }
  sync->CreateSphereColliders();
  // Destroyed at once rather than at the end of a frame, because the next calls run without a tick
  // in between.
  engine::DestroyImmediate(Container().GetChild(0).Find("Node_1")->gameObject());
  body.truss->nodePosition[1] = {7, 7, 7};
  {
    engine::LogCapture log;
    sync->UpdateNodePositionsFromColliders();  // a node without an object keeps its position
    ExpectNear(body.truss->nodePosition[1], {7, 7, 7});
    // The number logged is 3 although two node objects remain, so it does not tell how many
    // objects were read.
    EXPECT_EQ(log.Lines().back().text, "Updated 3 node positions from SphereColliders in Car.");
    sync->UpdateSphereColliderPositions();
    EXPECT_EQ(log.Lines().back().text, "Updated positions for 3 SphereColliders in Car.");
  }
  // Now the container exists but the truss object under it does not, which gives a different
  // message, made from the truss name and the body's object name.
  engine::DestroyImmediate(Container().GetChild(0).gameObject());
  engine::LogCapture log;
  sync->UpdateSphereColliderPositions();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "No t found for Car. Create colliders first.");
}

TEST_F(SyncFixture, GizmoPassDrawsPlacedTrussAndLogsWhenOff) {
  Body("Car", Triangle("t"), {0, 0, 2});
  sync->UpdateSoftBodyList();
  {
    engine::LogCapture log;
    // Before the colliders are built there is nothing to draw, and the reason is logged instead.
    EXPECT_TRUE(sync->CollectGizmos().lines.empty());
    EXPECT_EQ(log.Lines()[0].text, "ColliderContainer is null for SoftBodyManager on Sync.");
  }
  sync->CreateSphereColliders();
  // CollectGizmos returns the picture as data, so its content can be checked without running the
  // gizmo pass.
  SoftBodyManager::GizmoPicture picture = sync->CollectGizmos();
  EXPECT_EQ(picture.lines.size(), 3u);  // the link naming node 9 is not drawn
  ASSERT_EQ(picture.spheres.size(), 3u);
  // The spheres are in world space: node (1,0,0) on the body at (0,0,2).
  ExpectNear(picture.spheres[1], {1, 0, 2});
  EXPECT_EQ(picture.nodeRadius, 0.025f);
  // The gizmo pass draws that picture.
  auto& gizmos = runtime_.Module<engine::GizmoWorld>();
  runtime_.Tick(0.02f);  // the pass draws started components only
  gizmos.RunPass();
  EXPECT_EQ(gizmos.lastFrame().lines, 3);
  EXPECT_EQ(gizmos.lastFrame().spheres, 3);
  for (const engine::GizmoShape& shape : gizmos.shapes()) {
    // Links are drawn in half-transparent blue and node spheres in opaque green.
    const engine::Color want = shape.kind == engine::GizmoShape::Kind::Line ? engine::Color{0, 0.2f, 1, 0.5f}
                                                                            : engine::Color{0, 1, 0, 1};
    EXPECT_EQ(shape.color, want);
  }
  // Deactivating a truss object removes its spheres from the picture.
  Container().GetChild(0).gameObject().SetActive(false);
  EXPECT_TRUE(sync->CollectGizmos().spheres.empty());
  // The object is still inactive, so the spheres would be empty anyway; the single log line is
  // what shows that the switch stopped the drawing.
  sync->showLinks = false;
  engine::LogCapture log;
  EXPECT_TRUE(sync->CollectGizmos().spheres.empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "Links are disabled for SoftBodyManager on Sync.");
}

}  // namespace
