#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderPipelineAsset.h"

namespace engine {

/// The settings asset of the frontend's forward pipeline: render scale, shadow distance and
/// cascades, multisampling and HDR. Setters keep values in their valid ranges.
class StandardPipelineAsset : public RenderPipelineAsset {
 public:
  explicit StandardPipelineAsset(std::string name = "StandardPipeline") { SetName(std::move(name)); }
  static std::shared_ptr<StandardPipelineAsset> Create(std::string name = "StandardPipeline") {
    return std::make_shared<StandardPipelineAsset>(std::move(name));
  }

  /// Fraction of the screen resolution the scene is drawn at, 0.1..2.
  float renderScale() const { return renderScale_; }
  void SetRenderScale(float scale);
  /// Metres from the camera up to which shadows are drawn, at least 0.
  float shadowDistance() const { return shadowDistance_; }
  void SetShadowDistance(float metres);
  /// 1..4.
  int shadowCascadeCount() const { return shadowCascadeCount_; }
  void SetShadowCascadeCount(int count);
  /// 1, 2, 4 or 8; other values round down to the nearest of these (below 1: 1).
  int msaaSampleCount() const { return msaaSampleCount_; }
  void SetMsaaSampleCount(int samples);
  /// Off until content or the settings turn it on: the scene is then drawn in half floats and
  /// tone-mapped.
  bool supportsHDR() const { return supportsHDR_; }
  void SetSupportsHDR(bool hdr) {
    supportsHDR_ = hdr;
    ++version_;
  }

  std::uint64_t version() const { return version_; }

 private:
  float renderScale_ = 1.0f;
  float shadowDistance_ = 50.0f;
  int shadowCascadeCount_ = 1;
  int msaaSampleCount_ = 1;
  bool supportsHDR_ = false;
  std::uint64_t version_ = 1;
};

}  // namespace engine
