/*
 * Holds the quality levels and global quality values of one runtime. The constructor installs a
 * non-empty list, and SetLevels and SetLevel keep level_ inside it, which is why the accessors can
 * index levels_ without a check. Every accepted change raises version_, even when the value stays
 * the same; a refused one leaves it alone.
 */
#include "engine/render/QualityState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/StandardPipelineAsset.h"

namespace engine {

QualityState::QualityState(Runtime& /*runtime*/) {
  auto shared = StandardPipelineAsset::Create();
  levels_ = {{"Low", shared, false, 1024}, {"Medium", shared, true, 1024}, {"High", shared, true, 2048}};
  level_ = 2;
}

bool QualityState::SetLevels(std::vector<QualityLevel> levels) {
  if (levels.empty()) {
    Log::Error("QualitySettings: a quality level list needs at least one level");
    return false;
  }
  levels_ = std::move(levels);
  // The index is kept, not the name: at level 2, a new list of two levels makes level 1 current.
  level_ = std::clamp(level_, 0, static_cast<int>(levels_.size()) - 1);
  ++version_;
  return true;
}

bool QualityState::SetLevel(int index) {
  if (index < 0 || index >= static_cast<int>(levels_.size())) {
    Log::Warning("QualitySettings.SetQualityLevel: level {} does not exist ({} levels)", index,
                 levels_.size());
    return false;
  }
  level_ = index;
  ++version_;
  return true;
}

RenderPipelineAsset* QualityState::renderPipeline() const {
  return levels_[static_cast<std::size_t>(level_)].renderPipeline.get();
}

void QualityState::SetLodBias(float bias) {
  // A non-finite bias falls back to 1, a negative one becomes 0.
  lodBias_ = std::isfinite(bias) ? std::max(bias, 0.0f) : 1.0f;
  ++version_;
}

void QualityState::SetMasterTextureLimit(int limit) {
  masterTextureLimit_ = std::clamp(limit, 0, 14);
  ++version_;
}

void QualityState::SetVSyncCount(int count) {
  vSyncCount_ = std::clamp(count, 0, 4);
  ++version_;
}

}  // namespace engine
