#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RuntimeModule.h"

namespace engine {

class Runtime;
class RenderPipelineAsset;

/// One quality level: a name, the pipeline settings asset it uses (may be null), whether realtime
/// lights cast shadows at this level and the side of the shadow map in texels.
struct QualityLevel {
  std::string name;
  std::shared_ptr<RenderPipelineAsset> renderPipeline;
  bool shadows = true;
  int shadowResolution = 2048;
};

/// Quality settings of one runtime, read through the `QualitySettings` facade. By default three
/// levels, "Low", "Medium" and "High", share one StandardPipelineAsset (so pipeline values
/// survive a level switch), "High" is current, level 0 ("Low") draws no realtime shadows, and
/// the shadow map is 1024 texels a side at "Medium", 2048 at "High".
/// Content may install other levels.
class QualityState : public RuntimeModule {
 public:
  explicit QualityState(Runtime& runtime);

  const std::vector<QualityLevel>& levels() const { return levels_; }
  /// Replaces the levels; an empty list is refused. The current level is clamped into the list.
  bool SetLevels(std::vector<QualityLevel> levels);
  int level() const { return level_; }
  /// An index outside the levels is ignored with a warning line.
  bool SetLevel(int index);
  /// The current level's pipeline asset (may be null).
  RenderPipelineAsset* renderPipeline() const;
  /// Realtime shadows at the current level.
  bool shadows() const { return levels_[static_cast<std::size_t>(level_)].shadows; }
  int shadowResolution() const { return levels_[static_cast<std::size_t>(level_)].shadowResolution; }

  float lodBias() const { return lodBias_; }
  void SetLodBias(float bias);
  int masterTextureLimit() const { return masterTextureLimit_; }
  void SetMasterTextureLimit(int limit);
  int vSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count);

  std::uint64_t version() const { return version_; }

 private:
  std::vector<QualityLevel> levels_;
  int level_ = 0;
  float lodBias_ = 1.0f;
  int masterTextureLimit_ = 0;
  int vSyncCount_ = 1;
  std::uint64_t version_ = 1;
};

}  // namespace engine
