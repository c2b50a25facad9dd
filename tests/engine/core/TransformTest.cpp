/*
 * Checks the transform hierarchy: converting between local and world space, reparenting, path
 * lookup, change stamps and rotation conventions. The tests build small parent chains, set poses
 * and compare the results with values worked out by hand, using ExpectNear where rounding is
 * expected. The bulk conversions are instead compared exactly with the single-point calls. A
 * Runtime must exist in each test because the transforms belong to objects created in it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using engine::GameObject;

// Compares component by component, so the tolerance applies to each axis and not to the distance.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ParentingKeepsWorldPoseOrLocalPose) {
  engine::Runtime rt;
  GameObject& parent = GameObject::Create("p");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = GameObject::Create("c");
  child.transform().SetPosition({10, 0, 4});

  // Passing true keeps the world pose and recomputes the local one. The world offset of 4 is
  // halved by the parent's scale of 2, which gives the 2 units expected below.
  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().position(), {10, 0, 4});
  // +90 degrees about Y turns +Z into +X: the child, 4 m ahead along world +Z, sits at local -X/2.
  ExpectNear(child.transform().localPosition(), {-2, 0, 0});

  GameObject& other = GameObject::Create("o");
  other.transform().SetLocalPosition({1, 0, 0});
  // Passing false keeps the local pose, so the object moves in the world: local (1, 0, 0) is
  // scaled to 2, turned onto -Z and added to the parent's (10, 0, 0), giving (10, 0, -2).
  other.transform().SetParent(&parent.transform(), false);
  ExpectNear(other.transform().position(), {10, 0, -2});
  ExpectNear(parent.transform().TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  ExpectNear(parent.transform().forward(), {1, 0, 0});
}

TEST(Transform, RefusesCyclesAndFindsChildrenByPath) {
  engine::Runtime rt;
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  GameObject& c = GameObject::Create("c");
  b.transform().SetParent(&a.transform());
  c.transform().SetParent(&b.transform());
  engine::LogCapture log;
  // c is already below a, so this would close a loop. The call is refused with one error, and the
  // existing hierarchy stays as it was.
  a.transform().SetParent(&c.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(a.transform().Find("b/c"), &c.transform());
  // A plain name matches direct children only. c is a grandchild, so it needs the path "b/c".
  EXPECT_EQ(a.transform().Find("c"), nullptr);
  EXPECT_EQ(&c.transform().root(), &a.transform());
}

TEST(Transform, ChangeStampMovesWithParent) {
  engine::Runtime rt;
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  b.transform().SetParent(&a.transform());
  const auto before = b.transform().changeStamp();
  // Only the parent moves, yet the child's stamp must rise, so code that caches a world pose can
  // compare stamps without walking up the parents.
  a.transform().SetPosition({1, 2, 3});
  EXPECT_GT(b.transform().changeStamp(), before);
  ExpectNear(b.transform().position(), {1, 2, 3});
}

TEST(Transform, BulkPointConversionsMatchOneByOneExactly) {
  engine::Runtime rt;
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  GameObject& c = GameObject::Create("c");
  b.transform().SetParent(&a.transform());
  c.transform().SetParent(&b.transform());
  a.transform().SetPositionAndRotation({1, -2, 3}, glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))));
  a.transform().SetLocalScale({2, 1, 0.5f});
  // This quaternion has a squared length of 0.81 + 0.01 + 0.09 + 0.04 = 0.95, so it is not a unit
  // rotation as passed in. The setter must normalise it.
  b.transform().SetLocalPositionAndRotation({0.3f, 4, -1}, glm::quat(0.9f, 0.1f, -0.3f, 0.2f));
  EXPECT_NEAR(glm::length(b.transform().localRotation()), 1.0f, 1e-6f);  // normalised
  c.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 2, 3}, {-7.25f, 0.001f, 19}, {1e3f, -1e3f, 5}};
  // Tests a root and the deepest child, so the conversions are checked both with one level and
  // with three levels of rotation, scale and offset.
  for (const engine::Transform* t : {&a.transform(), &c.transform()}) {
    std::vector<glm::vec3> forward(points.size()), inverse(points.size());
    t->TransformPoints(points, forward);
    t->InverseTransformPoints(points, inverse);
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Exact equality is intended: the bulk call must do the same arithmetic as the single call,
      // so callers can switch between them without results shifting.
      EXPECT_EQ(forward[i], t->TransformPoint(points[i])) << i;
      EXPECT_EQ(inverse[i], t->InverseTransformPoint(points[i])) << i;
    }
    std::vector<glm::vec3> inPlace = points;  // the same array in and out
    // Input and output may be the same array, so a point has to be read completely before its slot
    // is written.
    t->InverseTransformPoints(inPlace, inPlace);
    EXPECT_EQ(inPlace, inverse);
  }
  // Setting the local pose in one call stamps the child like its two setters would.
  const auto before = c.transform().changeStamp();
  c.transform().SetLocalPositionAndRotation({1, 1, 1}, glm::quat(1, 0, 0, 0));
  EXPECT_GT(c.transform().changeStamp(), before);
  ExpectNear(c.transform().localPosition(), {1, 1, 1});
}

}  // namespace

namespace {

TEST(Transform, EulerAnglesAndLookAtFollowTheEngineConventions) {
  engine::Runtime rt;
  engine::GameObject& go = engine::GameObject::Create("e");
  go.transform().SetEulerAngles({0, 90, 0});
  ExpectNear(go.transform().forward(), {1, 0, 0});
  go.transform().SetEulerAngles({90, 0, 0});
  ExpectNear(go.transform().forward(), {0, -1, 0});
  go.transform().SetEulerAngles({0, -90, 0});
  // Angles are in degrees and read back in positive form, so -90 returns as 270. The tolerance is
  // wider because the value passes through a quaternion.
  ExpectNear(go.transform().eulerAngles(), {0, 270, 0}, 1e-3f);
  go.transform().SetPosition({1, 0, 0});
  // The target lies straight ahead along +Z from (1, 0, 0), so LookAt must replace the earlier yaw
  // of -90 rather than add to it. The Rotate call after it does add to the current rotation.
  go.transform().LookAt({1, 0, 5});
  ExpectNear(go.transform().forward(), {0, 0, 1});
  go.transform().Rotate({0, 90, 0});
  ExpectNear(go.transform().forward(), {1, 0, 0});
}

}  // namespace
