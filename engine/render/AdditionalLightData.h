#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The render pipeline's extra per-light settings, kept on the light's object. The frontend reads
/// it when present; destroying it leaves the light on the pipeline's defaults.
class AdditionalLightData : public Component {
 public:
  AdditionalLightData() { SetReceivesCallbacks(false); }

  /// Use the pipeline asset's shadow settings (true) or this light's own bias values.
  bool usePipelineSettings() const { return usePipelineSettings_; }
  void SetUsePipelineSettings(bool use) { usePipelineSettings_ = use; }
  float shadowDepthBias() const { return shadowDepthBias_; }
  void SetShadowDepthBias(float bias) { shadowDepthBias_ = bias; }
  float shadowNormalBias() const { return shadowNormalBias_; }
  void SetShadowNormalBias(float bias) { shadowNormalBias_ = bias; }

 private:
  bool usePipelineSettings_ = true;
  float shadowDepthBias_ = 1.0f;
  float shadowNormalBias_ = 1.0f;
};

}  // namespace engine
