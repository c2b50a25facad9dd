#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"

namespace {

using Manager = Norvane::QB_SoftBodySkinningManager;

/// Runs the binding of one vertex against nodes with identity rotation at the given positions.
Manager::VertexData Bind(const glm::vec3& vertex, const std::vector<glm::vec3>& nodes,
                         float minDistance = 0.01f, const std::vector<glm::mat4>* matrices = nullptr) {
  std::vector<glm::mat4> inverse;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const glm::mat4 m = matrices ? (*matrices)[k] : glm::translate(glm::mat4(1.0f), nodes[k]);
    inverse.push_back(engine::Mat4::Inverse(m));
  }
  const std::vector<glm::vec3> vertices{vertex};
  std::vector<Manager::VertexData> out(1);
  const Manager::InitializeVertexDataJob job{vertices, nodes, inverse, out, minDistance * minDistance};
  job.Execute(0, 1);
  return out[0];
}

struct WeightCase {
  std::string name;
  std::vector<glm::vec3> nodes;  // the vertex sits at the origin
  glm::ivec4 indices;
  glm::vec4 weights;
};

TEST(SkinningBindingTest, FourNearestNodesWeighedByInverseSquaredDistance) {
  // Expected weights by hand: w_s = 1 / (d_s^2 + 1e-5), normalised by their sum.
  const std::vector<WeightCase> cases{
      // Squared distances 16, 1, 25, 9, 4: the node at 5 is dropped; 1/1.00001, 1/4.00001, 1/9.00001
      // and 1/16.00001 over their sum.
      {"nearest four, sorted",
       {{0, 0, 4}, {1, 0, 0}, {0, -5, 0}, {0, 3, 0}, {0, 0, -2}},
       {1, 4, 3, 0},
       {0.7024373f, 0.1756106f, 0.0780493f, 0.0439027f}},
      {"four at equal distance",
       {{2, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {0, 0, 2}},
       {0, 1, 2, 3},
       glm::vec4(0.25f)},
      // Both close nodes count as 0.01 away: 1/(1e-4 + 1e-5) = 9090.91 each against 1/1.00001 for
      // the far ones, so the close two share almost everything equally.
      {"closer than the floor",
       {{0.001f, 0, 0}, {1, 0, 0}, {0, 0.005f, 0}, {0, 1, 0}},
       {0, 2, 1, 3},
       {0.4999450f, 0.4999450f, 0.0000550f, 0.0000550f}},
      // Equal distances keep list order: node 2 before node 0 here because it is nearer, then 0
      // before 1 (a tie), then 3.
      {"ties keep list order",
       {{0, 1, 0}, {1, 0, 0}, {0, 0, 0.5f}, {0, 0, -3}},
       {2, 0, 1, 3},
       // 1/0.25001, 1/1.00001 twice, 1/9.00001 over their sum
       {0.6545386f, 0.1636396f, 0.1636396f, 0.0181823f}},
      // The same node listed twice fills two slots and counts twice.
      {"a node listed twice",
       {{3, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 2, 0}},
       {1, 2, 3, 0},
       // 1/1.00001 twice, 1/4.00001, 1/9.00001 over their sum
       {0.4235289f, 0.4235289f, 0.1058830f, 0.0470592f}},
      {"fewer than four nodes", {{0, 2, 0}, {1, 0, 0}}, {1, 0, -1, -1}, {0.7999988f, 0.2000012f, 0.0f, 0.0f}},
  };
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Manager::VertexData vd = Bind(glm::vec3(0.0f), c.nodes);
    EXPECT_EQ(vd.nodeIndices, c.indices);
    for (int s = 0; s < 4; ++s) EXPECT_NEAR(vd.nodeWeights[s], c.weights[s], 5e-7f) << "slot " << s;
    EXPECT_NEAR(vd.nodeWeights.x + vd.nodeWeights.y + vd.nodeWeights.z + vd.nodeWeights.w, 1.0f, 1e-6f);
  }
}

TEST(SkinningBindingTest, OffsetsAreTheVertexInEachNodesFrame) {
  const glm::vec3 vertex(1.0f, 2.0f, 3.0f);
  const std::vector<glm::vec3> positions{{0, 0, 0}, {2, 2, 2}, {1, 0, 3}, {4, 4, 4}};
  const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  std::vector<glm::mat4> matrices;
  for (const glm::vec3& p : positions) matrices.push_back(engine::Mat4::TRS(p, turn, glm::vec3(1.0f)));

  const Manager::VertexData vd = Bind(vertex, positions, 0.01f, &matrices);
  const glm::vec3 offsets[4] = {vd.offset0, vd.offset1, vd.offset2, vd.offset3};
  for (int s = 0; s < 4; ++s) {
    const glm::vec3 p = positions[static_cast<std::size_t>(vd.nodeIndices[s])];
    const glm::vec3 expected = glm::inverse(turn) * (vertex - p);
    EXPECT_NEAR(glm::length(offsets[s] - expected), 0.0f, 1e-5f) << "slot " << s;
  }
}

TEST(SkinningBindingTest, SkinningTheBindPoseGivesTheVertexBack) {
  const std::vector<glm::vec3> vertices{{0.3f, -0.2f, 0.9f}, {-1.5f, 0.0f, 0.25f}, {0.0f, 0.0f, 0.0f}};
  const std::vector<glm::vec3> nodes{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, -1, -1}};
  std::vector<glm::mat4> matrices, inverse;
  for (const glm::vec3& p : nodes) {
    matrices.push_back(
        engine::Mat4::TRS(p, glm::angleAxis(p.x + 0.5f, glm::normalize(glm::vec3(1, 2, 3))), glm::vec3(1)));
    inverse.push_back(engine::Mat4::Inverse(matrices.back()));
  }
  std::vector<Manager::VertexData> data(vertices.size());
  Manager::InitializeVertexDataJob{vertices, nodes, inverse, data, 1e-4f}.Execute(0, 3);

  // The mesh object stands one metre up: its local space is the world shifted down.
  std::vector<glm::vec3> cache(vertices.size());
  const glm::mat4 worldToLocal = glm::translate(glm::mat4(1.0f), glm::vec3(0, -1, 0));
  Manager::SkinVerticesJob{data, matrices, cache, worldToLocal}.Execute(0, 3);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    EXPECT_NEAR(glm::length(cache[i] - (vertices[i] + glm::vec3(0, -1, 0))), 0.0f, 1e-5f) << "vertex " << i;
  }
}

}  // namespace
