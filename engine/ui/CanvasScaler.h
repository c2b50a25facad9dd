#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

/// Sets the scale factor of the canvas on its object. Constant pixel size uses `scaleFactor`;
/// scale-with-screen-size matches the reference resolution: the scale is the width ratio and the
/// height ratio blended in log2 space by `matchWidthOrHeight` (0 = width, 1 = height).
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  CanvasScaler() { SetReceivesCallbacks(false); }

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f) { scaleFactor_ = f; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& r) { referenceResolution_ = r; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m; }

  /// The scale for a screen of the given size (always positive).
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vector2 referenceResolution_{800.0f, 600.0f};
  float match_ = 0.0f;
};

}  // namespace engine
