/*
 * Brings each pipeline setting into its valid range and raises the version on every call, even
 * when the value stays the same.
 */
#include "engine/render/StandardPipelineAsset.h"

#include <algorithm>
#include <cmath>

namespace engine {

void StandardPipelineAsset::SetRenderScale(float scale) {
  // NaN would pass through std::clamp unchanged, so non-finite scales become 1 first.
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.1f, 2.0f) : 1.0f;
  ++version_;
}

void StandardPipelineAsset::SetShadowDistance(float metres) {
  shadowDistance_ = std::isfinite(metres) ? std::max(metres, 0.0f) : 0.0f;
  ++version_;
}

void StandardPipelineAsset::SetShadowCascadeCount(int count) {
  shadowCascadeCount_ = std::clamp(count, 1, 4);
  ++version_;
}

void StandardPipelineAsset::SetMsaaSampleCount(int samples) {
  int valid = 1;
  // The last candidate not above the request wins: 6 gives 4.
  for (const int candidate : {2, 4, 8}) {
    if (samples >= candidate) valid = candidate;
  }
  msaaSampleCount_ = valid;
  ++version_;
}

}  // namespace engine
