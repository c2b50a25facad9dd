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
  /// Non-finite or negative values are refused with a warning line (here and for the threshold
  /// and scatter); scatter above 1 becomes 1.
  void SetIntensity(float v);
  float threshold() const { return threshold_; }
  void SetThreshold(float v);
  float scatter() const { return scatter_; }
  void SetScatter(float v);
  Color tint() const { return tint_; }
  void SetTint(const Color& c);

 private:
  float intensity_ = 1.0f;
  float threshold_ = 0.9f;
  float scatter_ = 0.7f;
  Color tint_ = Color::white;
};

}  // namespace engine
