#include <gtest/gtest.h>

#include <vector>

#include "game/softbody/QB_SoftBodyManager.h"

namespace {

using Norvane::QB_SoftBodyManager;
using Norvane::SoftBodyLink;
using Norvane::SoftBodyNode;

struct LinkCase {
  const char* name;
  glm::vec3 a, b;       // positions (both at rest unless moving)
  glm::vec3 bVelocity;  // b's displacement over the last step
  float rest, plasticity, stiffness, damping;
  bool recordsEvent;
  float eventDeformation;
  float restAfter;
  float aMovesAlongX;  // how far node A moves towards +x
};

class LinksJobCases : public testing::TestWithParam<LinkCase> {};

TEST_P(LinksJobCases, OnePass) {
  const LinkCase& c = GetParam();
  constexpr float kDt = 0.02f;
  std::vector<SoftBodyNode> nodes{SoftBodyNode(c.a, 1.0f), SoftBodyNode(c.b, 1.0f)};
  nodes[1].prevPosition = c.b - c.bVelocity;
  std::vector<SoftBodyLink> links{SoftBodyLink(0, 1, c.rest, 0, c.plasticity, c.stiffness, c.damping)};
  std::vector<QB_SoftBodyManager::DeformationEvent> events;
  const QB_SoftBodyManager::LinksJob job{nodes, links, kDt, &events};
  job.Execute();

  ASSERT_EQ(events.size(), c.recordsEvent ? 1u : 0u);
  if (c.recordsEvent) {
    EXPECT_EQ(events[0].linkIndex, 0);
    EXPECT_NEAR(events[0].deformation, c.eventDeformation, 1e-6f);
  }
  EXPECT_NEAR(links[0].restLength, c.restAfter, 1e-6f);
  EXPECT_NEAR(nodes[0].position.x - c.a.x, c.aMovesAlongX, 1e-6f);
  // Both ends move by the same amount in opposite directions; previous positions stay.
  EXPECT_NEAR(nodes[1].position.x - c.b.x, c.b == c.a ? 0.0f : -c.aMovesAlongX, 1e-6f);
  EXPECT_EQ(nodes[0].prevPosition, c.a);
}

// h = dt / 2 = 0.01: a link moves each end by h x (k x s + d x rv).
INSTANTIATE_TEST_SUITE_P(
    Solver, LinksJobCases,
    testing::Values(
        // Stretched 0.2 past a threshold of 0.1: records 0.2, creeps to 1.01, corrects with s = 0.2.
        LinkCase{"Creeps",
                 {0, 0, 0},
                 {1.2f, 0, 0},
                 {0, 0, 0},
                 1.0f,
                 0.1f,
                 10.0f,
                 0.0f,
                 true,
                 0.2f,
                 1.01f,
                 0.01f * 10.0f * 0.2f},
        // Deviation exactly at the threshold: no creep.
        LinkCase{"AtThreshold",
                 {0, 0, 0},
                 {1.25f, 0, 0},
                 {0, 0, 0},
                 1.0f,
                 0.25f,
                 0.0f,
                 0.0f,
                 true,
                 0.25f,
                 1.0f,
                 0.0f},
        // Deviation of exactly 1e-4: no record.
        LinkCase{"AtEventEpsilon",
                 {0, 0, 0},
                 {1e-4f, 0, 0},
                 {0, 0, 0},
                 0.0f,
                 1.0f,
                 0.0f,
                 0.0f,
                 false,
                 0,
                 0.0f,
                 0.0f},
        // Compressed: pushes the ends apart.
        LinkCase{"Compressed",
                 {0, 0, 0},
                 {0.5f, 0, 0},
                 {0, 0, 0},
                 1.0f,
                 1.0f,
                 20.0f,
                 0.0f,
                 true,
                 -0.5f,
                 1.0f,
                 0.01f * 20.0f * -0.5f},
        // At rest length but separating: damping pulls them together.
        LinkCase{"Damped",
                 {0, 0, 0},
                 {1.0f, 0, 0},
                 {0.1f, 0, 0},
                 1.0f,
                 1.0f,
                 0.0f,
                 3.0f,
                 false,
                 0,
                 1.0f,
                 0.01f * 3.0f * 0.1f},
        // Two coincident ends: skipped entirely.
        LinkCase{
            "Coincident", {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, 1.0f, 0.0f, 50.0f, 1.0f, false, 0, 1.0f, 0.0f}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(LinksJob, LinksSeeTheMovesOfEarlierLinksInTheSamePass) {
  // 0 - 1 - 2 in a line, both links stretched: link 1 starts from node 1 as link 0 left it.
  std::vector<SoftBodyNode> nodes{SoftBodyNode({0, 0, 0}, 1), SoftBodyNode({2, 0, 0}, 1),
                                  SoftBodyNode({4, 0, 0}, 1)};
  std::vector<SoftBodyLink> links{SoftBodyLink(0, 1, 1.0f, 0, 10.0f, 10.0f, 0.0f),
                                  SoftBodyLink(1, 2, 1.0f, 1, 10.0f, 10.0f, 0.0f)};
  std::vector<QB_SoftBodyManager::DeformationEvent> events;
  QB_SoftBodyManager::LinksJob{nodes, links, 0.02f, &events}.Execute();
  // Link 0: s = 1, each end moves 0.1; node 1 at 1.9. Link 1: s = 1.1, each end moves 0.11.
  EXPECT_FLOAT_EQ(nodes[0].position.x, 0.1f);
  EXPECT_FLOAT_EQ(nodes[1].position.x, 2.0f - 0.1f + 0.11f);
  EXPECT_FLOAT_EQ(nodes[2].position.x, 4.0f - 0.11f);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FLOAT_EQ(events[1].deformation, 1.1f);
}

}  // namespace
