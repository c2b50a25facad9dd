/*
 * Runs the same soft-body drop twice, with the manager's parallelBodies flag off and then on, and
 * requires the two runs to agree exactly. Cube and Slab build the trusses, Simulate drops them
 * into a scene of its own and records the result in an Outcome, and ExpectSameRun compares two of
 * these. Nodes, rest lengths and collision sums are compared as raw bytes and events as
 * hexadecimal float text, so a difference in the last bit of one float is enough to fail.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <glm/vec3.hpp>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/softbody/SoftBodyScene.h"

namespace {

using Norvane::QB_SoftBody;
using softbody_test::AddFace;
using softbody_test::AddLink;
using softbody_test::SoftBodyScene;

/// A unit cube: 8 corners, a link between every pair, two faces per side.
std::shared_ptr<OvTruss> Cube() {
  auto truss = OvTruss::CreateAsset();
  for (int i = 0; i < 8; ++i) {
    // The bits of i are the corner's x, y and z: i = 5 (binary 101) gives (1, 0, 1). The side
    // table below relies on this numbering.
    truss->nodePosition.emplace_back(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                                     static_cast<float>((i >> 2) & 1));
    // Masses run from 1.0 to 2.75, so no two corners weigh the same.
    truss->nodeMass.push_back(1.0f + 0.25f * static_cast<float>(i));
  }
  for (int a = 0; a < 8; ++a) {
    // b starts above a, so each pair is linked once: 8 * 7 / 2 = 28 links.
    for (int b = a + 1; b < 8; ++b) {
      AddLink(*truss, a, b, glm::distance(truss->nodePosition[a], truss->nodePosition[b]), 20.0f, 1.0f,
              0.02f);
    }
  }
  // Corners are listed in order round each side, so a cut from the first to the third covers the
  // square: {0, 1, 3, 2} becomes triangles 0-1-3 and 0-3-2.
  const int sides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& s : sides) {
    AddFace(*truss, s[0], s[1], s[2]);
    AddFace(*truss, s[0], s[2], s[3]);
  }
  return truss;
}

/// A box of cells (4 x 2 x 3 by default: 60 nodes, 104 faces): links along the axes and the cells'
/// diagonals, two faces per outer square.
std::shared_ptr<OvTruss> Slab(int kX = 4, int kY = 2, int kZ = 3) {
  auto truss = OvTruss::CreateAsset();
  // z runs fastest, which must match the push order of the loops below. With the default sizes (1,
  // 0, 0) is (1 * 3 + 0) * 4 + 0 = 12, after the 12 nodes of x = 0.
  auto index = [=](int x, int y, int z) { return (x * (kY + 1) + y) * (kZ + 1) + z; };
  for (int x = 0; x <= kX; ++x)
    for (int y = 0; y <= kY; ++y)
      for (int z = 0; z <= kZ; ++z) {
        truss->nodePosition.emplace_back(0.4f * static_cast<float>(x), 0.3f * static_cast<float>(y),
                                         0.35f * static_cast<float>(z));
        truss->nodeMass.push_back(2.0f);
      }
  for (int x = 0; x <= kX; ++x)
    for (int y = 0; y <= kY; ++y)
      for (int z = 0; z <= kZ; ++z)
        for (const glm::ivec3 d : {glm::ivec3(1, 0, 0), glm::ivec3(0, 1, 0), glm::ivec3(0, 0, 1), glm::ivec3(1, 1, 0),
                                   glm::ivec3(0, 1, 1), glm::ivec3(1, 0, 1), glm::ivec3(1, 1, 1)}) {
          // The directions only lead to higher coordinates, so each link is added once, from its
          // lower end; those that would leave the grid are dropped, such as d.x = 1 at x = kX.
          if (x + d.x > kX || y + d.y > kY || z + d.z > kZ) continue;
          const int a = index(x, y, z), b = index(x + d.x, y + d.y, z + d.z);
          AddLink(*truss, a, b, glm::distance(truss->nodePosition[a], truss->nodePosition[b]), 30.0f, 2.0f, 0.01f);
        }
  // Corners must come in order round the square, as the cut runs from a to c.
  auto quad = [&](int a, int b, int c, int d) {
    AddFace(*truss, a, b, c);
    AddFace(*truss, a, c, d);
  };
  for (int x = 0; x < kX; ++x)
    for (int z = 0; z < kZ; ++z) {
      quad(index(x, 0, z), index(x + 1, 0, z), index(x + 1, 0, z + 1), index(x, 0, z + 1));
      quad(index(x, kY, z), index(x, kY, z + 1), index(x + 1, kY, z + 1), index(x + 1, kY, z));
    }
  for (int x = 0; x < kX; ++x)
    for (int y = 0; y < kY; ++y) {
      quad(index(x, y, 0), index(x, y + 1, 0), index(x + 1, y + 1, 0), index(x + 1, y, 0));
      quad(index(x, y, kZ), index(x + 1, y, kZ), index(x + 1, y + 1, kZ), index(x, y + 1, kZ));
    }
  for (int y = 0; y < kY; ++y)
    for (int z = 0; z < kZ; ++z) {
      quad(index(0, y, z), index(0, y, z + 1), index(0, y + 1, z + 1), index(0, y + 1, z));
      quad(index(kX, y, z), index(kX, y + 1, z), index(kX, y + 1, z + 1), index(kX, y, z + 1));
    }
  return truss;
}

struct Outcome {
  std::vector<Norvane::SoftBodyNode> nodes;
  std::vector<float> restLengths;
  std::vector<glm::vec3> sums;  // the last collision pass's push-outs and friction, per node
  std::vector<std::string> events;  // in the order they were raised
  std::vector<glm::vec3> poses;     // per body: its place and its first and last node's transform
};

/// `bodies` bodies (cubes, slabs when `slabs`, large slabs of 315 nodes when `large`) dropped onto a
/// floor and a tilted box, 120 steps.
Outcome Simulate(bool parallelBodies, int bodies, bool slabs, bool large = false) {
  SoftBodyScene scene;
  // Set before the first spawn, so the whole run uses one mode.
  scene.manager().parallelBodies = parallelBodies;
  engine::GameObject& floor = engine::GameObject::Create("Floor");
  floor.transform().SetPosition(glm::vec3(0, -1, 0));
  floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(30, 2, 30));
  engine::GameObject& ramp = engine::GameObject::Create("Ramp");
  ramp.transform().SetPositionAndRotation(glm::vec3(4, 0, 0), engine::Quat::Euler(0, 0, 30));
  ramp.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(2, 1, 4));

  Outcome out;
  // One truss serves all bodies of a run, and `large` wins over `slabs`. Slab(8, 4, 6) has 9 * 5 *
  // 7 = 315 nodes.
  const auto truss = large ? Slab(8, 4, 6) : slabs ? Slab() : Cube();
  std::vector<QB_SoftBody*> spawned;
  for (int b = 0; b < bodies; ++b) {
    // Rows of eight along x, the next row 3 further in z, at five different heights: body 9 starts
    // at (1.3, 2.1, 3.9). A lone body is moved 3 along x, towards the ramp.
    const glm::vec3 spawn(1.3f * static_cast<float>(b % 8) + (bodies == 1 ? 3.0f : 0.0f),
                          0.5f + 0.4f * static_cast<float>(b % 5), 0.1f * static_cast<float>(b) + 3.0f * static_cast<float>(b / 8));
    QB_SoftBody& body = scene.Spawn(truss, spawn, {}, glm::quat(1, 0, 0, 0), "Body" + std::to_string(b));
    spawned.push_back(&body);
    body.OnCollision.Add([&out, b](float impact, glm::vec3 point) {
      // {:a} prints a float in hexadecimal without rounding, so equal text means equal values. The
      // leading body number makes the order of events between bodies part of the comparison.
      out.events.push_back(fmt::format("{} hit {:a} ({:a} {:a} {:a})", b, impact, point.x, point.y, point.z));
    });
    body.OnDeformation.Add(
        [&out, b](float mean) { out.events.push_back(fmt::format("{} dent {:a}", b, mean)); });
  }
  for (int step = 0; step < 120; ++step) {
    scene.Step();
  }
  out.nodes = scene.manager().nodes;
  out.sums = scene.manager().collisionDisplacements();
  const auto& friction = scene.manager().collisionFrictionImpulses();
  out.sums.insert(out.sums.end(), friction.begin(), friction.end());
  for (QB_SoftBody* body : spawned) {
    out.poses.push_back(body->transform().position());
    // A rotation is recorded by what it does to (1, 2, 3), which lies on no axis, so it fits in
    // the same list as the positions.
    out.poses.push_back(body->transform().rotation() * glm::vec3(1, 2, 3));
    out.poses.push_back(body->nodeBinds.front()->position());
    out.poses.push_back(body->nodeBinds.back()->rotation() * glm::vec3(1, 2, 3));
  }
  for (const auto& link : scene.manager().links()) out.restLengths.push_back(link.restLength);
  return out;
}

void ExpectSameRun(const Outcome& plain, const Outcome& spread) {
  // The sizes must match before memcmp, which reads plain's byte count from both buffers.
  ASSERT_EQ(spread.nodes.size(), plain.nodes.size());
  EXPECT_EQ(std::memcmp(spread.nodes.data(), plain.nodes.data(), plain.nodes.size() * sizeof(Norvane::SoftBodyNode)),
            0);
  EXPECT_EQ(std::memcmp(spread.restLengths.data(), plain.restLengths.data(), plain.restLengths.size() * sizeof(float)),
            0);
  EXPECT_GT(plain.events.size(), 100u);  // the scene does collide and dent
  EXPECT_EQ(spread.events, plain.events);
  EXPECT_EQ(spread.poses, plain.poses);
  ASSERT_EQ(spread.sums.size(), plain.sums.size());
  EXPECT_EQ(std::memcmp(spread.sums.data(), plain.sums.data(), plain.sums.size() * sizeof(glm::vec3)), 0);
}

TEST(BodyJobs, PerBodyJobsGiveBitIdenticalNodesPosesAndTheSameEventsInOrder) {
  struct Case {
    int bodies;
    bool slabs, large;
  };
  // Large bodies also integrate on their own threads.
  for (const Case c : {Case{4, false, false}, Case{3, true, false}, Case{16, true, false}, Case{2, true, true}}) {
    SCOPED_TRACE(fmt::format("{} {}", c.bodies, c.large ? "large slabs" : c.slabs ? "slabs" : "cubes"));
    // Simulate owns its scene as a local, so the first scene is gone before the second is built,
    // and only the flag differs between the runs.
    const Outcome sequential = Simulate(false, c.bodies, c.slabs, c.large);
    const Outcome parallel = Simulate(true, c.bodies, c.slabs, c.large);
    ExpectSameRun(sequential, parallel);
  }
}

}  // namespace
