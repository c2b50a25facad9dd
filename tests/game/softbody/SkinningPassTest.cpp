#include <gtest/gtest.h>

#include <atomic>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/softbody/QB_SoftBodySkinning.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"

namespace {

using Norvane::QB_SoftBodySkinning;
using Norvane::QB_SoftBodySkinningManager;

constexpr float kFrame = 1.0f / 60.0f;

/// A skinning manager, eight node objects on the corners of a 2 m cube, and a mesh object at the
/// origin whose vertices lie in and around the cube, registered as the body's build would do it.
class SkinningPassTest : public ::testing::Test {
 protected:
  SkinningPassTest() {
    manager = &engine::GameObject::Create("Skinning").AddComponent<QB_SoftBodySkinningManager>();
    for (int i = 0; i < 8; ++i) {
      engine::GameObject& node = engine::GameObject::Create("Node");
      node.transform().SetPosition(Corner(i));
      nodes.push_back(&node.transform());
    }
    source = engine::Mesh::Create("Body");
    source->SetVertices(std::vector<glm::vec3>{{0.1f, 0.2f, 0.3f},
                                               {-0.9f, 0.5f, 0.0f},
                                               {0.7f, -0.7f, 0.9f},
                                               {1.2f, 1.1f, -1.3f},
                                               {0.0f, -1.0f, 0.4f}});
    source->SetTriangles(std::vector<int>{0, 1, 2, 2, 3, 4});
    meshObject = &engine::GameObject::Create("Mesh");
    filter = &meshObject->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(source);
    skinning = &meshObject->AddComponent<QB_SoftBodySkinning>();
  }

  static glm::vec3 Corner(int i) { return glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1); }

  /// Registration and the build's first pass.
  void Register() {
    skinning->Init(nodes);
    manager->UpdateStep();
  }

  engine::Mesh& shown() const { return *filter->sharedMesh(); }

  /// Every shown vertex against f(source vertex).
  template <class F>
  void ExpectVertices(F expected, const char* what) const {
    ASSERT_EQ(shown().vertexCount(), source->vertexCount());
    for (int i = 0; i < source->vertexCount(); ++i) {
      const glm::vec3 want = expected(source->vertices()[i]);
      EXPECT_NEAR(glm::length(shown().vertices()[i] - want), 0.0f, 1e-5f) << what << ", vertex " << i;
    }
  }

  engine::Runtime rt;
  QB_SoftBodySkinningManager* manager = nullptr;
  std::vector<engine::Transform*> nodes;
  std::shared_ptr<engine::Mesh> source;
  engine::GameObject* meshObject = nullptr;
  engine::MeshFilter* filter = nullptr;
  QB_SoftBodySkinning* skinning = nullptr;
};

TEST_F(SkinningPassTest, RegistrationGivesTheFilterAPrivateCopy) {
  Register();
  ASSERT_EQ(manager->references().size(), 1u);
  EXPECT_EQ(QB_SoftBodySkinningManager::Instance(), manager);
  EXPECT_EQ(skinning->manager(), manager);
  EXPECT_NE(filter->sharedMesh(), source);
  EXPECT_EQ(manager->references()[0].deformedMesh, filter->sharedMesh());
  EXPECT_EQ(manager->softBodies()[0].vertexCount, 5);
  EXPECT_EQ(manager->softBodies()[0].nodeMatrices.size(), 8u);
  EXPECT_TRUE(manager->jobsInProgress());
  ExpectVertices([](glm::vec3 v) { return v; }, "before any upload");
  EXPECT_EQ(source->vertices()[0], glm::vec3(0.1f, 0.2f, 0.3f));
}

TEST_F(SkinningPassTest, NothingIsRegisteredWithoutNodesOrMesh) {
  engine::LogCapture log;
  skinning->Init({});
  filter->SetSharedMesh(nullptr);
  skinning->Init(nodes);
  EXPECT_TRUE(manager->references().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not skinned"), 2u);
  manager->UpdateStep();
  EXPECT_FALSE(manager->jobsInProgress());
}

struct MoveCase {
  const char* name;
  glm::quat rotation;   // applied to every node about the origin
  glm::vec3 shift;      // then added to every node
  glm::vec3 meshShift;  // where the mesh object goes
};

TEST_F(SkinningPassTest, VerticesFollowARigidMoveOfTheirNodes) {
  manager->updateFrequency = 1;
  Register();
  const glm::quat turn = glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1.0f, 2.0f, -0.5f)));
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  const MoveCase cases[] = {
      {"nodes translate", none, {0.5f, -2.0f, 3.0f}, {0, 0, 0}},
      {"nodes rotate", turn, {0, 0, 0}, {0, 0, 0}},
      {"nodes and mesh object translate", none, {4.0f, 0.0f, -1.0f}, {4.0f, 0.0f, -1.0f}},
      {"nodes turn and move", turn, {-3.0f, 1.0f, 2.0f}, {0, 0, 0}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 8; ++i)
      nodes[i]->SetPositionAndRotation(c.rotation * Corner(i) + c.shift, c.rotation);
    meshObject->transform().SetPosition(c.meshShift);
    manager->CompleteAllJobs();
    rt.Tick(kFrame);  // uploads the previous pass, schedules one from the moved nodes
    manager->CompleteAllJobs();
    rt.Tick(kFrame);  // uploads it
    // Mesh-local: the world result seen from the mesh object.
    ExpectVertices([&](glm::vec3 v) { return c.rotation * v + c.shift - c.meshShift; }, c.name);
  }
}

TEST_F(SkinningPassTest, TheManagerWorksEveryUpdateFrequencyFrames) {
  manager->updateFrequency = 3;
  Register();
  const glm::vec3 d(0.0f, 1.5f, 0.0f);
  for (engine::Transform* node : nodes) node->SetPosition(node->position() + d);
  manager->CompleteAllJobs();

  const auto version = shown().versions().positions;
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  EXPECT_EQ(manager->frameCounter(), 2);
  EXPECT_EQ(shown().versions().positions, version) << "frames 1 and 2 do nothing";
  EXPECT_FALSE(manager->normalsUpdated);

  rt.Tick(kFrame);  // frame 3: the build's pass (bind pose) is shown, the next one starts
  EXPECT_NE(shown().versions().positions, version);
  ExpectVertices([](glm::vec3 v) { return v; }, "frame 3");
  EXPECT_TRUE(manager->normalsUpdated);
  EXPECT_TRUE(manager->jobsInProgress());

  manager->CompleteAllJobs();
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  ExpectVertices([](glm::vec3 v) { return v; }, "frame 5");
  rt.Tick(kFrame);  // frame 6: the pass of frame 3
  ExpectVertices([&](glm::vec3 v) { return v + d; }, "frame 6");
}

TEST_F(SkinningPassTest, AnUnfinishedPassIsWaitedForAndNeverShown) {
  // One worker thread, kept busy, so that a scheduled pass cannot run until the main thread
  // completes it itself.
  const engine::jobs::JobSystem oneWorker(2);
  std::atomic<bool> started{false}, release{false};
  const engine::jobs::JobHandle blocker = engine::jobs::Schedule([&] {
    started = true;
    while (!release) std::this_thread::yield();
  });
  while (!started) std::this_thread::yield();

  manager->updateFrequency = 1;
  Register();
  const glm::vec3 d(2.0f, 0.0f, 0.0f);
  for (engine::Transform* node : nodes) node->SetPosition(node->position() + d);
  const auto version = shown().versions().positions;

  rt.Tick(kFrame);  // the build's pass has not run: waited for, not shown; the next one starts
  EXPECT_EQ(shown().versions().positions, version);
  EXPECT_FALSE(manager->normalsUpdated);
  EXPECT_TRUE(manager->jobsInProgress());

  release = true;
  blocker.Complete();
  manager->CompleteAllJobs();
  rt.Tick(kFrame);
  ExpectVertices([&](glm::vec3 v) { return v + d; }, "the pass of frame 1");
}

TEST_F(SkinningPassTest, TheNormalFixTurnsOnNormalsThenReportsAFrameLater) {
  manager->updateFrequency = 60;  // no upload in between
  Register();
  manager->normalsUpdated = true;

  rt.Tick(kFrame);
  manager->StartCoroutine(manager->FixNormals());
  EXPECT_FALSE(manager->normalsUpdated);
  EXPECT_FALSE(manager->references()[0].calculateNormals);

  rt.Tick(kFrame);  // end of this frame: normals on
  EXPECT_TRUE(manager->references()[0].calculateNormals);
  EXPECT_FALSE(manager->normalsUpdated);
  rt.Tick(kFrame);  // end of the next frame: reported
  EXPECT_TRUE(manager->normalsUpdated);

  // Uploads now recalculate the normals: flat ones for the two faces turned by the nodes.
  const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  for (int i = 0; i < 8; ++i) nodes[i]->SetPositionAndRotation(turn * Corner(i), turn);
  manager->updateFrequency = 1;
  manager->CompleteAllJobs();
  rt.Tick(kFrame);
  manager->CompleteAllJobs();
  rt.Tick(kFrame);
  engine::Mesh expected("Expected");
  expected.SetVertices(shown().vertices());
  expected.SetTriangles(shown().triangles());
  expected.RecalculateNormals();
  ASSERT_EQ(shown().normals().size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(glm::length(shown().normals()[i] - expected.normals()[i]), 0.0f, 1e-6f);
}

TEST_F(SkinningPassTest, WithoutTheNormalFixNormalsAreLeftAlone) {
  source->SetNormals(std::vector<glm::vec3>(5, glm::vec3(0, 0, 1)));
  manager->updateFrequency = 1;
  Register();
  for (engine::Transform* node : nodes) node->SetPosition(node->position() * 2.0f);
  for (int i = 0; i < 3; ++i) {
    manager->CompleteAllJobs();
    rt.Tick(kFrame);
  }
  EXPECT_NE(shown().vertices()[0], source->vertices()[0]);
  EXPECT_EQ(shown().normals(), source->normals());
}

TEST_F(SkinningPassTest, UnregisteringRemovesTheFirstEntryOfTheComponent) {
  skinning->Init(nodes);
  const auto firstCopy = filter->sharedMesh();
  skinning->Init(nodes);  // no duplicate check: a second entry
  ASSERT_EQ(manager->references().size(), 2u);
  manager->UpdateStep();

  manager->UnregisterSoftBody(skinning);
  ASSERT_EQ(manager->references().size(), 1u);
  EXPECT_TRUE(firstCopy->IsDestroyed());
  EXPECT_EQ(manager->references()[0].deformedMesh, filter->sharedMesh());
  EXPECT_FALSE(filter->sharedMesh()->IsDestroyed());

  engine::DestroyImmediate(*skinning);  // its own teardown removes the rest
  EXPECT_TRUE(manager->references().empty());
  EXPECT_TRUE(manager->softBodies().empty());
}

TEST_F(SkinningPassTest, DestroyingTheManagerWaitsAndReleasesEverything) {
  Register();
  const auto copy = filter->sharedMesh();
  engine::DestroyImmediate(manager->gameObject());
  EXPECT_TRUE(copy->IsDestroyed());
  EXPECT_EQ(QB_SoftBodySkinningManager::Instance(), nullptr);
  engine::DestroyImmediate(*skinning);  // finds its manager gone
}

}  // namespace
