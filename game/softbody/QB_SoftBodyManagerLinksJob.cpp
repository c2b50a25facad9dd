#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "game/softbody/QB_SoftBodyManager.h"

namespace Norvane {

namespace {

constexpr float kMinLinkLength = 1e-4f;
constexpr float kDeviationEpsilon = 1e-4f;
constexpr float kCreepRate = 0.05f;

/// One link's spring and damper; `s` receives the length deviation. False (and nothing moved) for
/// a link too short to have a direction. The four-wide path below does exactly these operations in
/// exactly this order per lane, so both give the same bits.
inline bool SolveLink(SoftBodyLink& link, SoftBodyNode& a, SoftBodyNode& b, float h, float& s) {
  const glm::vec3 delta = b.position - a.position;
  const float length = glm::length(delta);
  if (length < kMinLinkLength) return false;

  s = length - link.restLength;
  // Plastic creep: 5 % of the way towards the current length; this pass still uses s.
  if (std::abs(s) > link.plasticityThreshold) link.restLength = link.restLength + kCreepRate * s;

  const glm::vec3 dir = delta / length;
  const float rv = glm::dot((b.position - b.prevPosition) - (a.position - a.prevPosition), dir);
  const float corr = h * (link.stiffness * s + link.damping * rv);
  a.position += dir * corr;
  b.position -= dir * corr;
  return true;
}

#if defined(__SSE2__)
/// Four links that share no node, side by side in the lanes of SSE registers: gathers their
/// nodes, runs SolveLink's arithmetic lane by lane (IEEE single precision throughout, square root
/// and division included, so each lane gets SolveLink's bits) and writes back the lanes whose link
/// had a direction.
void SolveFourLinks(std::span<SoftBodyNode> nodes, std::span<SoftBodyLink> links, const int* items, float h,
                    float* deviations) {
  SoftBodyLink* l[4];
  SoftBodyNode* a[4];
  SoftBodyNode* b[4];
  for (int k = 0; k < 4; ++k) {
    l[k] = &links[static_cast<std::size_t>(items[k])];
    a[k] = &nodes[static_cast<std::size_t>(l[k]->nodeA)];
    b[k] = &nodes[static_cast<std::size_t>(l[k]->nodeB)];
  }
  // Each node's position and previous position, and each link's four values, lie side by side:
  // one unaligned load of four floats each, then a 4 x 4 transpose puts one field per register.
  static_assert(offsetof(SoftBodyNode, prevPosition) == offsetof(SoftBodyNode, position) + 3 * sizeof(float) &&
                sizeof(SoftBodyNode) >= offsetof(SoftBodyNode, prevPosition) + 4 * sizeof(float));
  static_assert(offsetof(SoftBodyLink, plasticityThreshold) == offsetof(SoftBodyLink, restLength) + sizeof(float) &&
                offsetof(SoftBodyLink, stiffness) == offsetof(SoftBodyLink, restLength) + 2 * sizeof(float) &&
                offsetof(SoftBodyLink, damping) == offsetof(SoftBodyLink, restLength) + 3 * sizeof(float));
  const auto rows = [](const float* p0, const float* p1, const float* p2, const float* p3, __m128& r0, __m128& r1,
                       __m128& r2, __m128& r3) {
    r0 = _mm_loadu_ps(p0), r1 = _mm_loadu_ps(p1), r2 = _mm_loadu_ps(p2), r3 = _mm_loadu_ps(p3);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  };
  __m128 ax, ay, az, apx, apy, apz, bx, by, bz, bpx, bpy, bpz, rest, threshold, stiffness, damping, unused;
  rows(&a[0]->position.x, &a[1]->position.x, &a[2]->position.x, &a[3]->position.x, ax, ay, az, unused);
  rows(&a[0]->prevPosition.x, &a[1]->prevPosition.x, &a[2]->prevPosition.x, &a[3]->prevPosition.x, apx, apy, apz,
       unused);
  rows(&b[0]->position.x, &b[1]->position.x, &b[2]->position.x, &b[3]->position.x, bx, by, bz, unused);
  rows(&b[0]->prevPosition.x, &b[1]->prevPosition.x, &b[2]->prevPosition.x, &b[3]->prevPosition.x, bpx, bpy, bpz,
       unused);
  rows(&l[0]->restLength, &l[1]->restLength, &l[2]->restLength, &l[3]->restLength, rest, threshold, stiffness,
       damping);

  const __m128 dx = _mm_sub_ps(bx, ax), dy = _mm_sub_ps(by, ay), dz = _mm_sub_ps(bz, az);
  const __m128 length =
      _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz)));
  // Lanes that go on: not (length < min), as the scalar test (a NaN length goes on there too).
  const __m128 live = _mm_cmpnlt_ps(length, _mm_set1_ps(kMinLinkLength));

  const __m128 s = _mm_sub_ps(length, rest);
  const __m128 absS = _mm_andnot_ps(_mm_set1_ps(-0.0f), s);
  const __m128 creeps = _mm_cmpgt_ps(absS, threshold);
  const __m128 crept = _mm_add_ps(rest, _mm_mul_ps(_mm_set1_ps(kCreepRate), s));

  const __m128 dirx = _mm_div_ps(dx, length), diry = _mm_div_ps(dy, length), dirz = _mm_div_ps(dz, length);
  const __m128 vx = _mm_sub_ps(_mm_sub_ps(bx, bpx), _mm_sub_ps(ax, apx));
  const __m128 vy = _mm_sub_ps(_mm_sub_ps(by, bpy), _mm_sub_ps(ay, apy));
  const __m128 vz = _mm_sub_ps(_mm_sub_ps(bz, bpz), _mm_sub_ps(az, apz));
  const __m128 rv = _mm_add_ps(_mm_add_ps(_mm_mul_ps(vx, dirx), _mm_mul_ps(vy, diry)), _mm_mul_ps(vz, dirz));
  const __m128 corr = _mm_mul_ps(_mm_set1_ps(h), _mm_add_ps(_mm_mul_ps(stiffness, s), _mm_mul_ps(damping, rv)));
  const __m128 mx = _mm_mul_ps(dirx, corr), my = _mm_mul_ps(diry, corr), mz = _mm_mul_ps(dirz, corr);

  alignas(16) float out[8][4];
  _mm_store_ps(out[0], _mm_add_ps(ax, mx));
  _mm_store_ps(out[1], _mm_add_ps(ay, my));
  _mm_store_ps(out[2], _mm_add_ps(az, mz));
  _mm_store_ps(out[3], _mm_sub_ps(bx, mx));
  _mm_store_ps(out[4], _mm_sub_ps(by, my));
  _mm_store_ps(out[5], _mm_sub_ps(bz, mz));
  _mm_store_ps(out[6], s);
  _mm_store_ps(out[7], crept);
  const int liveMask = _mm_movemask_ps(live);
  const int creepMask = _mm_movemask_ps(creeps);
  for (int k = 0; k < 4; ++k) {
    float& deviation = deviations[static_cast<std::size_t>(items[k])];
    if ((liveMask >> k & 1) == 0) {
      deviation = 0.0f;
      continue;
    }
    deviation = out[6][k];
    if (creepMask >> k & 1) l[k]->restLength = out[7][k];
    a[k]->position = glm::vec3(out[0][k], out[1][k], out[2][k]);
    b[k]->position = glm::vec3(out[3][k], out[4][k], out[5][k]);
  }
}
#endif

}  // namespace

void QB_SoftBodyManager::LinksJob::Execute() const {
  if (links.empty()) return;
  if (!schedule || schedule->order().size() != links.size() || deviations.size() != links.size()) {
    ExecuteInListOrder();
    return;
  }
  for (int w = 0; w < schedule->waveCount(); ++w) SolveWave(schedule->wave(w));
  AppendRecords();
}

void QB_SoftBodyManager::LinksJob::ExecuteInListOrder() const {
  const float h = 0.5f * deltaTime;
  for (std::size_t i = 0; i < links.size(); ++i) {
    SoftBodyLink& link = links[i];
    float s = 0.0f;
    if (!SolveLink(link, nodes[static_cast<std::size_t>(link.nodeA)], nodes[static_cast<std::size_t>(link.nodeB)], h,
                   s)) {
      continue;
    }
    if (std::abs(s) > kDeviationEpsilon && deformationEvents) {
      deformationEvents->push_back({linkIndexOffset + static_cast<int>(i), s});
    }
  }
}

void QB_SoftBodyManager::LinksJob::SolveWave(std::span<const int> items) const {
  if (deviations.size() != links.size()) return;
  const float h = 0.5f * deltaTime;
  std::size_t k = 0;
#if defined(__SSE2__)
  for (; k + 4 <= items.size(); k += 4) SolveFourLinks(nodes, links, items.data() + k, h, deviations.data());
#endif
  for (; k < items.size(); ++k) {
    const auto i = static_cast<std::size_t>(items[k]);
    SoftBodyLink& link = links[i];
    float s = 0.0f;
    SolveLink(link, nodes[static_cast<std::size_t>(link.nodeA)], nodes[static_cast<std::size_t>(link.nodeB)], h, s);
    deviations[i] = s;
  }
}

QB_SoftBodyManager::LinksJob::DeviationSum QB_SoftBodyManager::LinksJob::SumRecords() const {
  DeviationSum sum;
  if (deviations.size() != links.size()) return sum;
  for (const float s : deviations) {
    if (std::abs(s) > kDeviationEpsilon) {
      sum.magnitude += std::abs(s);
      ++sum.count;
    }
  }
  return sum;
}

void QB_SoftBodyManager::LinksJob::AppendRecords() const {
  if (!deformationEvents || deviations.size() != links.size()) return;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const float s = deviations[i];
    if (std::abs(s) > kDeviationEpsilon) deformationEvents->push_back({linkIndexOffset + static_cast<int>(i), s});
  }
}

}  // namespace Norvane
