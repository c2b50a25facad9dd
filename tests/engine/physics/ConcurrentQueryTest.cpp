/*
 * Checks that separate PhysicsQueryContext objects give identical answers: on several threads at
 * once, with a gathered candidate list instead of the trees, and with or without an overlap query
 * before the penetration test. Each test builds a scene, calls SyncTransforms and then compares
 * the results of two ways to ask the same question. The comparison is exact, floats included, so a
 * different order of colliders or a different last bit fails. The scene stays unchanged while
 * worker threads run.
 */
#include <gmock/gmock.h>

#include <thread>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsQueryContext.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::PhysicsQueryContext;
using engine::Quaternion;
using engine::Vector3;

/// What one probe position found: up to two colliders and the push out of each.
struct ProbeResult {
  int count = 0;
  Collider* colliders[2] = {};
  bool overlapping[2] = {};
  Vector3 direction[2] = {};
  float distance[2] = {};
  // Compares collider pointers and floats exactly, and in the order found. Direction and distance
  // slots from count on keep their zeros, so they do not disturb the comparison.
  friend bool operator==(const ProbeResult&, const ProbeResult&) = default;
};

// Asks one context which colliders touch a sphere at the point, then how to push the probe out of
// each. The radius 0.15 must match that of the probe collider. The position is passed as an
// argument, so the probe object is never moved and threads can share it.
ProbeResult Probe(PhysicsQueryContext& context, const Collider& probe, const Vector3& at) {
  ProbeResult r;
  r.count = context.OverlapSphereNonAlloc(at, 0.15f, r.colliders, engine::LayerMask::Everything().Without(3));
  for (int k = 0; k < r.count; ++k) {
    const Collider& c = *r.colliders[k];
    // The quaternion constructor takes w first, so (1, 0, 0, 0) is no rotation.
    r.overlapping[k] =
        context.ComputePenetration(probe, at, Quaternion(1, 0, 0, 0), c, c.transform().position(),
                                   c.transform().rotation(), r.direction[k], r.distance[k]);
  }
  return r;
}

class ConcurrentQueryTest : public PhysicsTest {
 protected:
  /// A 20 x 20 m mesh ground with bumps of 0.1 m.
  void BumpyGround() {
    auto ground = FlatGrid(20, 20);
    std::vector<Vector3> bumps = ground->vertices();
    // Heights stay between -0.1 and 0.1. They are set before MeshObject gets the mesh, so the
    // collider is made from the bumpy shape.
    for (Vector3& v : bumps) v.y = 0.1f * std::sin(v.x) * std::cos(v.z);
    ground->SetVertices(bumps);
    MeshObject(ground);
  }
};

TEST_F(ConcurrentQueryTest, WorkerContextsAnswerLikeTheMainThread) {
  // Bumpy mesh ground, boxes, and trigger spheres on layer 3 that the mask leaves out.
  BumpyGround();
  for (int i = 0; i < 6; ++i) Box({-6.0f + 2.5f * static_cast<float>(i), 0.2f, 1.0f}, {1, 0.6f, 1});
  for (int i = 0; i < 40; ++i) {
    Sphere({-8.0f + 0.4f * static_cast<float>(i), 0.1f, -1.0f}, 0.1f, 3, "Node").SetIsTrigger(true);
  }
  auto& probe = Sphere({0, 0, 0}, 0.15f, 0, "Probe");
  probe.SetIsTrigger(true);
  probe.SetQueryable(false);

  std::vector<Vector3> points;
  for (int i = 0; i < 400; ++i) {
    const float t = static_cast<float>(i);
    // x runs from -9 to about 9, y swings between -0.2 and 0.3, and z climbs from -1.5 to 1.49, so
    // the points dip into the ground and pass both the trigger spheres and the boxes.
    points.emplace_back(-9.0f + 0.045f * t, 0.05f + 0.25f * std::sin(0.3f * t), -1.5f + 0.0075f * t);
  }
  // Synchronizing happens once, here on the main thread, before any worker starts.
  engine::Physics::SyncTransforms();
  PhysicsQueryContext main;
  std::vector<ProbeResult> expected;
  int hits = 0;
  for (const Vector3& p : points) {
    expected.push_back(Probe(main, probe, p));
    hits += expected.back().count;
  }
  ASSERT_GT(hits, 100);  // the probes do meet things

  constexpr int kThreads = 8;
  std::vector<std::unique_ptr<PhysicsQueryContext>> contexts;
  // Each thread gets a context of its own; only the colliders are shared.
  for (int t = 0; t < kThreads; ++t) contexts.push_back(std::make_unique<PhysicsQueryContext>());
  // Sized before the threads start, so each thread changes just its own element and the outer
  // vector never reallocates.
  std::vector<std::vector<ProbeResult>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the thread runs.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        // Each round starts afresh, so the comparison sees the last round, made with a context
        // that has already been used.
        got[static_cast<std::size_t>(t)].clear();
        for (const Vector3& p : points)
          got[static_cast<std::size_t>(t)].push_back(Probe(*contexts[static_cast<std::size_t>(t)], probe, p));
      }
    });
  }
  // The results may be read only after the joins; until then the threads still write to them.
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(got[static_cast<std::size_t>(t)], expected) << "thread " << t;
}

TEST_F(ConcurrentQueryTest, GatheredCandidatesAnswerLikeTheTreesAndFallBackOutsideOrAfterAChange) {
  BumpyGround();
  std::vector<engine::BoxCollider*> boxes;
  for (int i = 0; i < 6; ++i) boxes.push_back(&Box({-6.0f + 2.5f * static_cast<float>(i), 0.2f, 1.0f}, {1, 0.6f, 1}));
  Box({0.5f, 0.1f, -0.6f}, {0.3f, 0.3f, 0.3f}, 3).SetIsTrigger(true);  // masked out below
  auto& probe = Sphere({0, 0, 0}, 0.15f, 0, "Probe");
  probe.SetIsTrigger(true);
  probe.SetQueryable(false);
  const engine::LayerMask mask = engine::LayerMask::Everything().Without(3);
  engine::Physics::SyncTransforms();

  // Points along a line through the boxes and over the ground; the gathered box holds the first
  // 300 of them (with their probe radius) but not the rest.
  std::vector<Vector3> points;
  for (int i = 0; i < 400; ++i) {
    const float t = static_cast<float>(i);
    points.emplace_back(-7.0f + 0.03f * t, 0.05f + 0.25f * std::sin(0.3f * t), 0.5f + 0.002f * t);
  }
  PhysicsQueryContext trees;
  PhysicsQueryContext gathered;
  engine::QueryCandidates candidates;
  // With its radius, point 299 at x = 1.97 reaches 2.12 and fits inside the limit of 2.2, while
  // the last point at x = 4.97 lies far outside. The heights, from -0.35 to 0.45 with the radius,
  // fit as well.
  gathered.GatherCandidates(Vector3(-7.2f, -0.4f, 0.3f), Vector3(2.2f, 0.5f, 1.3f), mask,
                            engine::QueryTriggerInteraction::Collide, candidates);
  EXPECT_FALSE(candidates.empty());
  EXPECT_LT(candidates.size(), 10u);

  // Differs from plain below only in its context and the candidate list, so a mismatch points to
  // the list.
  auto probeWith = [&](const Vector3& at) {
    ProbeResult r;
    r.count = gathered.OverlapSphereNonAlloc(at, 0.15f, r.colliders, mask, engine::QueryTriggerInteraction::Collide,
                                             candidates);
    for (int k = 0; k < r.count; ++k) {
      const Collider& c = *r.colliders[k];
      r.overlapping[k] = gathered.ComputePenetration(probe, at, Quaternion(1, 0, 0, 0), c, c.transform().position(),
                                                     c.transform().rotation(), r.direction[k], r.distance[k]);
    }
    return r;
  };
  auto plain = [&](const Vector3& at) {
    ProbeResult r;
    r.count = trees.OverlapSphereNonAlloc(at, 0.15f, r.colliders, mask, engine::QueryTriggerInteraction::Collide);
    for (int k = 0; k < r.count; ++k) {
      const Collider& c = *r.colliders[k];
      r.overlapping[k] = trees.ComputePenetration(probe, at, Quaternion(1, 0, 0, 0), c, c.transform().position(),
                                                  c.transform().rotation(), r.direction[k], r.distance[k]);
    }
    return r;
  };
  int hits = 0;
  for (const Vector3& p : points) {
    const ProbeResult expected = plain(p);
    hits += expected.count;
    // Points outside the gathered box must match too, which covers the fallback to the trees.
    EXPECT_EQ(probeWith(p), expected) << p.x << " " << p.y << " " << p.z;
  }
  EXPECT_GT(hits, 100);

  // A box moves: the list is stale, and the queries walk the trees again.
  boxes[2]->transform().SetPosition(Vector3(-7.0f + 0.03f * 20.0f, 0.05f, 0.54f));
  // The box went from x = -1 to point 20 of the line at x = -6.4, so points near x = -1 no longer
  // meet it. The sync has to follow the move before either context asks again.
  engine::Physics::SyncTransforms();
  for (const Vector3& p : points) EXPECT_EQ(probeWith(p), plain(p));
}

TEST_F(ConcurrentQueryTest, RememberedContactsEqualAFreshNarrowPhase) {
  auto& floor = MeshObject(FlatGrid(10, 5));
  auto& box = Box({1, 0, 1}, {1, 1, 1});
  // glm::angleAxis takes radians, unlike Quat::AngleAxis; 0.4 is about 23 degrees. The slanted
  // axis keeps the box faces off the world axes.
  box.transform().SetRotation(glm::angleAxis(0.4f, glm::normalize(Vector3(1, 1, 0))));
  auto& probe = Sphere({0, 0, 0}, 0.15f);
  probe.SetQueryable(false);
  engine::Physics::SyncTransforms();
  // This context runs the overlap query at a point before the penetration test there, so it can
  // have contacts to remember. The other goes straight to the penetration test.
  PhysicsQueryContext overlapFirst;
  PhysicsQueryContext penetrationOnly;
  for (const Vector3& at :
       {Vector3(0.3f, 0.05f, 0.2f), Vector3(1.2f, 0.4f, 1.1f), Vector3(0.6f, 0.1f, 0.6f)}) {
    Collider* found[2] = {};
    const int n = overlapFirst.OverlapSphereNonAlloc(at, 0.15f, found);
    // Without a hit the loop below would check nothing and the test would pass.
    ASSERT_GT(n, 0);
    for (int k = 0; k < n; ++k) {
      const Collider& c = *found[k];
      EXPECT_TRUE(&c == &floor || &c == &box);
      Vector3 d1, d2;
      float s1 = 0, s2 = 0;
      const Quaternion id(1, 0, 0, 0);
      ASSERT_TRUE(overlapFirst.ComputePenetration(probe, at, id, c, c.transform().position(),
                                                  c.transform().rotation(), d1, s1));
      ASSERT_TRUE(penetrationOnly.ComputePenetration(probe, at, id, c, c.transform().position(),
                                                     c.transform().rotation(), d2, s2));
      // Exact on purpose: a remembered contact has to equal a newly computed one, not just come
      // close.
      EXPECT_EQ(d1, d2);
      EXPECT_EQ(s1, s2);
    }
  }
}

}  // namespace
}  // namespace physics_test
