#pragma once

#include "engine/math/Color.h"
#include "engine/render/VolumeComponent.h"

namespace engine {

/// Glow around bright pixels: pixels brighter than `threshold` bleed `intensity` times into
/// their neighbourhood, spread by `scatter` (0..1), tinted by `tint`.
class Bloom : public VolumeComponent {
 public:
  Bloom() { SetName("Bloom"); }

  float intensity() const { return intensity_; }
  void SetIntensity(float v) { intensity_ = v < 0.0f ? 0.0f : v; }
  float threshold() const { return threshold_; }
  void SetThreshold(float v) { threshold_ = v < 0.0f ? 0.0f : v; }
  float scatter() const { return scatter_; }
  void SetScatter(float v) { scatter_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
  Color tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }

 private:
  float intensity_ = 1.0f;
  float threshold_ = 0.9f;
  float scatter_ = 0.7f;
  Color tint_ = Color::white;
};

}  // namespace engine
