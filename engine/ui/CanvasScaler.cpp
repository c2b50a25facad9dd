/*
 * Turns a screen size into a canvas scale, using the fixed factor in constant mode or when a size
 * is not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
  float scale = scaleFactor_;
  if (mode_ == ScaleMode::ScaleWithScreenSize && referenceResolution_.x > 0.0f &&
      referenceResolution_.y > 0.0f && screenWidth > 0.0f && screenHeight > 0.0f) {
    const float logWidth = std::log2(screenWidth / referenceResolution_.x);
    const float logHeight = std::log2(screenHeight / referenceResolution_.y);
    const float m = std::clamp(match_, 0.0f, 1.0f);
    // A 1600x600 screen against 800x600 with match 0.5 gives logs 1 and 0, so 2^0.5, about 1.41.
    scale = std::exp2(logWidth + (logHeight - logWidth) * m);
  }
  // Also catches a NaN match, which clamp lets through.
  return std::isfinite(scale) && scale > 1e-4f ? scale : 1.0f;
}

}  // namespace engine
