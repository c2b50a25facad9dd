/*
 * Checks two small components by running their commands directly. TestTrunk computes a difference
 * between two nodes, logs it and moves a second pair of nodes by a tiny step; its other command
 * formats a number in the current culture. The test component converts the mesh of its object's
 * filter so that triangles stop sharing vertices and carry colours. Every test makes its own
 * runtime before any object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/services/Culture.h"
#include "game/authoring/TestTrunk.h"
#include "game/authoring/test.h"

namespace {

using Node = TestTrunk::Node;

// The step comes from the first pair: A2 moves 0.0001 towards B and B2 the same amount back.
// Differences of 2 and 1 give the same step, so its length is fixed. Equal first nodes give no
// direction, and then nothing moves even though A2 and B2 lie apart.
TEST(TestTrunk, SumLogsTheWholeAndFullDifferenceAndStepsTheSecondPairTogether) {
  struct Case {
    const char* name;
    Node a, b, a2, b2;
    const char* line;
    glm::vec3 a2Position, a2Ten, b2Position, b2Ten;
  };
  const glm::vec3 z(0.0f);
  // In the first case 1.5 and 3.2 count as 1 and 3, so the logged x is 2, not 1.7. In the second,
  // the remainder 1.2499 plus 0.0001 reaches 1.25 and drops its whole unit to 0.25, and the
  // negative one ends at -0.25. The dropped unit is not carried into the position.
  const std::vector<Case> cases = {
      {"whole parts only", {{1.5f, 0, 0}}, {{3.2f, 0, 0}}, {}, {{1, 0, 0}},
       "Delta treunfloat3(2f, 0f, 0f) float3(2f, 0f, 0f)", {0.0001f, 0, 0}, {0.0001f, 0, 0}, {0.9999f, 0, 0},
       {-0.0001f, 0, 0}},
      {"a remainder pushed to a whole unit loses it; a negative one keeps its sign", {}, {{1, 0, 0}},
       {z, z, {1.2499f, 0, 0}}, {z, z, {-1.2499f, 0, 0}}, "Delta treunfloat3(1f, 0f, 0f) float3(1f, 0f, 0f)",
       {0.0001f, 0, 0}, {0.25f, 0, 0}, {-0.0001f, 0, 0}, {-0.25f, 0, 0}},
      {"equal nodes: two zero vectors and nothing moves", {{2, 1, 0}, z, {0.5f, 0, 0}}, {{2.7f, 1.2f, 0}, z, {0.5f, 0, 0}},
       {{4, 4, 4}}, {{5, 5, 5}}, "Delta treunfloat3(0f, 0f, 0f) float3(0f, 0f, 0f)", {4, 4, 4}, z, {5, 5, 5}, z},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime runtime;
    auto& trunk = engine::GameObject::Create("Trunk").AddComponent<TestTrunk>();
    trunk.nodeA = c.a;
    trunk.nodeB = c.b;
    trunk.nodeA2 = c.a2;
    trunk.nodeB2 = c.b2;
    engine::LogCapture log;
    trunk.Sum();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, c.line);
    // The tolerance is a hundredth of the 0.0001 step, so a missing step or one with the wrong
    // sign fails.
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(trunk.nodeA2.position[k], c.a2Position[k], 1e-6f);
      EXPECT_NEAR(trunk.nodeA2.tenPosition[k], c.a2Ten[k], 1e-6f);
      EXPECT_NEAR(trunk.nodeB2.position[k], c.b2Position[k], 1e-6f);
      EXPECT_NEAR(trunk.nodeB2.tenPosition[k], c.b2Ten[k], 1e-6f);
    }
  }
}

TEST(TestTrunk, Sum2LogsMinusTwoPointOneInTheCurrentCulture) {
  engine::Runtime runtime;
  auto& trunk = engine::GameObject::Create("Trunk").AddComponent<TestTrunk>();
  // Kept so that the last statement can put it back, as the loop changes the current culture.
  const engine::Culture before = engine::Culture::Current();
  // The same number is written with a point in the invariant culture and with a comma in the
  // German one.
  for (const auto& [culture, text] : {std::pair{engine::Culture::Invariant(), "SUm2-2.1"},
                                      std::pair{engine::Culture::FromLocaleName("de_DE"), "SUm2-2,1"}}) {
    engine::Culture::SetCurrent(culture);
    engine::LogCapture log;
    trunk.Sum2();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, text);
  }
  engine::Culture::SetCurrent(before);
}

TEST(TestCommand, GivesTheObjectsMeshBarycentricCornersAndDoesNothingWithoutAFilter) {
  engine::Runtime runtime;
  engine::GameObject& bare = engine::GameObject::Create("Bare");
  bare.AddComponent<test>().tests();  // no mesh filter: nothing happens

  engine::GameObject& object = engine::GameObject::Create("Shown");
  auto& filter = object.AddComponent<engine::MeshFilter>();
  auto shared = std::make_shared<engine::Mesh>();
  // Two triangles share the edge between corners 1 and 2. A shared vertex can hold just one
  // colour, so the conversion splits them into 2 x 3 = 6 vertices with one colour each.
  const std::vector<glm::vec3> corners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  const std::vector<int> triangles = {0, 1, 2, 2, 1, 3};
  shared->SetVertices(corners);
  shared->SetTriangles(triangles);
  filter.SetSharedMesh(shared);
  object.AddComponent<test>().tests();
  ASSERT_NE(filter.sharedMesh(), shared);  // the filter's own copy was converted, not the shared mesh
  EXPECT_TRUE(shared->colors().empty());
  EXPECT_EQ(filter.sharedMesh()->vertexCount(), 6);
  EXPECT_EQ(filter.sharedMesh()->colors().size(), 6u);
}

}  // namespace
