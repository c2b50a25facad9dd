#pragma once

#include <string>
#include <vector>

namespace engine {

class RenderPipelineAsset;

/// Static access to the current runtime's quality settings (`QualityState`). Without a current
/// runtime the getters return the defaults and the setters do nothing.
class QualitySettings {
 public:
  static int GetQualityLevel();
  /// Ignored with a warning when no level has that index.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static std::vector<std::string> names();
  /// The pipeline settings asset of the current level (null when it has none).
  static RenderPipelineAsset* renderPipeline();

  static float lodBias();
  static void SetLodBias(float bias);
  /// Mip levels dropped from every texture (0 = full resolution).
  static int masterTextureLimit();
  static void SetMasterTextureLimit(int limit);
  /// 0 = no vertical sync, 1..4 = wait for that many vertical blanks.
  static int vSyncCount();
  static void SetVSyncCount(int count);
};

}  // namespace engine
