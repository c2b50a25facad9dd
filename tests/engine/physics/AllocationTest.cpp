/*
 * Counts heap allocations to check that an overlap query followed by penetration tests allocates
 * nothing once warm. Global operator new is replaced for the whole program but counts only while
 * tCounting is set; Bullet's allocations are counted through a hook installed just for the
 * measured part. The order matters: build the scene, run one warm-up pass, start counting, run two
 * more passes, stop counting, then compare.
 */
#include <LinearMath/btAlignedAllocator.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"

// Allocation counters for this test program: global operator new and Bullet's allocator hook.
namespace {
// Per thread, so allocations made by other threads meanwhile are not counted.
thread_local bool tCounting = false;
std::atomic<int> gNews{0};
std::atomic<int> gBulletAllocations{0};

// Needs no look at tCounting, because the hook is installed only while counting.
void* CountingBulletAlloc(std::size_t size) {
  ++gBulletAllocations;
  return std::malloc(size);
}
void BulletFree(void* block) {
  std::free(block);
}
}  // namespace

// The replacements pair malloc with free by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (tCounting) ++gNews;
  // malloc(0) may return null, which would look like a failure, so at least one byte is requested.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  // Forwarding counts an array allocation once, in the scalar version.
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (tCounting) ++gNews;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace physics_test {
namespace {

using engine::Collider;
using engine::Physics;
using engine::Vector3;

using AllocationTest = PhysicsTest;

TEST_F(AllocationTest, TheFaceProbeQueryAllocatesNothingOnceWarm) {
  MeshObject(FlatGrid(20, 10));
  Box({2, 0.3f, 0}, {1, 1, 1});
  for (int i = 0; i < 30; ++i)
    Sphere({-3.0f + 0.2f * static_cast<float>(i), 0.1f, 0.5f}, 0.1f, 3).SetIsTrigger(true);
  auto& probe = Sphere({0, 0, 0}, 0.15f);
  probe.SetIsTrigger(true);
  // The probe must not turn up among its own overlap results; it serves only as the shape for
  // ComputePenetration.
  probe.SetQueryable(false);
  const engine::LayerMask mask = engine::LayerMask::Everything().Without(3);

  auto pass = [&] {
    int contacts = 0;
    Collider* buffer[2] = {};
    for (int i = 0; i < 200; ++i) {
      const Vector3 c(-4.0f + 0.04f * static_cast<float>(i), 0.1f, 0.5f - 0.002f * static_cast<float>(i));
      const int n = Physics::OverlapSphereNonAlloc(c, 0.15f, buffer, mask);
      for (int k = 0; k < n; ++k) {
        Vector3 direction;
        float distance = 0;
        // Adds a bool, so contacts counts the pairs that really overlap.
        contacts +=
            Physics::ComputePenetration(probe, c, {1, 0, 0, 0}, *buffer[k], buffer[k]->transform().position(),
                                        buffer[k]->transform().rotation(), direction, distance);
      }
    }
    return contacts;
  };
  // The lower bound shows that the path meets enough colliders; otherwise zero allocations would
  // prove little.
  ASSERT_GT(pass(), 150);  // warm-up: the pair algorithms are made once

  btAlignedAllocSetCustom(CountingBulletAlloc, BulletFree);
  tCounting = true;
  const int contacts = pass() + pass();
  // Counting stops before the checks below, as gtest may allocate while it compares and reports.
  tCounting = false;
  // Null pointers put Bullet's default allocation functions back before the fixture is torn down.
  btAlignedAllocSetCustom(nullptr, nullptr);
  EXPECT_GT(contacts, 300);
  EXPECT_EQ(gNews.load(), 0);
  EXPECT_EQ(gBulletAllocations.load(), 0);
}

}  // namespace
}  // namespace physics_test
