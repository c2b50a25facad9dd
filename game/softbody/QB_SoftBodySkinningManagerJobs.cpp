// The two skinning job bodies. They run on worker threads: each index reads its own vertex record
// and the shared read-only node data, and writes only its own output entry.

#include <cfloat>

#include "game/softbody/QB_SoftBodySkinningManager.h"

namespace Norvane {

namespace {

using float3 = QB_SoftBodySkinningManager::float3;
using float4x4 = QB_SoftBodySkinningManager::float4x4;

constexpr int kSlots = 4;
constexpr float kDistanceEpsilon = 1e-5f;

/// The xyz of m * (p, 1), summed in the same order as the full matrix-vector product.
inline float3 TransformPoint(const float4x4& m, const float3& p) {
  return (float3(m[0]) * p.x + float3(m[1]) * p.y) + (float3(m[2]) * p.z + float3(m[3]));
}

}  // namespace

void QB_SoftBodySkinningManager::InitializeVertexDataJob::Execute(int begin, int end) const {
  const int nodeCount = static_cast<int>(nodePositions.size());
  for (int i = begin; i < end; ++i) {
    const float3 v = vertices[static_cast<std::size_t>(i)];

    // The four nearest nodes, nearest first; a tie keeps the node listed first in the better slot.
    int slotNode[kSlots] = {-1, -1, -1, -1};
    float slotDistance[kSlots] = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    for (int k = 0; k < nodeCount; ++k) {
      const float3 d = nodePositions[static_cast<std::size_t>(k)] - v;
      float dsq = (d.x * d.x + d.y * d.y) + d.z * d.z;
      if (dsq < minDistanceSq) dsq = minDistanceSq;
      if (!(slotDistance[kSlots - 1] > dsq)) continue;
      int s = kSlots - 1;
      while (s > 0 && slotDistance[s - 1] > dsq) {
        slotNode[s] = slotNode[s - 1];
        slotDistance[s] = slotDistance[s - 1];
        --s;
      }
      slotNode[s] = k;
      slotDistance[s] = dsq;
    }

    // Inverse squared distances, normalised; an unused slot weighs nothing.
    float w[kSlots];
    for (int s = 0; s < kSlots; ++s)
      w[s] = slotNode[s] >= 0 ? 1.0f / (slotDistance[s] + kDistanceEpsilon) : 0.0f;
    const float sum = (w[0] + w[1]) + (w[2] + w[3]);
    if (!(sum > 0.0f)) {
      // Every distance overflowed (a truss placed absurdly far): the nearest node carries the vertex.
      w[0] = slotNode[0] >= 0 ? 1.0f : 0.0f;
      w[1] = w[2] = w[3] = 0.0f;
    }
    const float total = sum > 0.0f ? sum : 1.0f;

    VertexData& out = verticesData[static_cast<std::size_t>(i)];
    out.nodeIndices = int4(slotNode[0], slotNode[1], slotNode[2], slotNode[3]);
    out.nodeWeights = float4(w[0] / total, w[1] / total, w[2] / total, w[3] / total);
    float3* offsets[kSlots] = {&out.offset0, &out.offset1, &out.offset2, &out.offset3};
    for (int s = 0; s < kSlots; ++s) {
      *offsets[s] = slotNode[s] >= 0
                        ? TransformPoint(inverseNodeMatrices[static_cast<std::size_t>(slotNode[s])], v)
                        : float3(0.0f);
    }
  }
}

void QB_SoftBodySkinningManager::SkinVerticesJob::Execute(int begin, int end) const {
  for (int i = begin; i < end; ++i) {
    const VertexData& vd = verticesData[static_cast<std::size_t>(i)];
    const float3* offsets[kSlots] = {&vd.offset0, &vd.offset1, &vd.offset2, &vd.offset3};
    float3 p(0.0f);
    for (int s = 0; s < kSlots; ++s) {
      const int node = vd.nodeIndices[s];
      if (node < 0) continue;
      p += TransformPoint(nodeMatrices[static_cast<std::size_t>(node)], *offsets[s]) * vd.nodeWeights[s];
    }
    verticesCache[static_cast<std::size_t>(i)] = TransformPoint(inverseMatrix, p);
  }
}

}  // namespace Norvane
