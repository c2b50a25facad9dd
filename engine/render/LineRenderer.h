#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderWorld;

/// A polyline of camera-facing width through its positions, drawn with material slot 0. The
/// width runs linearly from `startWidth` at the first point to `endWidth` at the last, the colour
/// from `startColor` to `endColor`. With `useWorldSpace` the positions are world points, otherwise
/// points in the object's local space. Two positions by default, both at the origin.
class LineRenderer : public Renderer {
 public:
  LineRenderer();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Grows with points at the origin or drops points from the end; negative counts become 0.
  void SetPositionCount(int count);
  const std::vector<Vector3>& positions() const { return positions_; }
  /// Out-of-range indices are ignored with an error line; GetPosition then returns zero.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  /// Replaces all positions (the count follows the span).
  void SetPositions(std::span<const Vector3> positions);

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  Color startColor() const { return startColor_; }
  void SetStartColor(const Color& c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(const Color& c) { endColor_ = c; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  /// Joins the last point back to the first.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  /// The positions in world space.
  Vector3 WorldPosition(int index) const;
  Bounds bounds() const override;

  /// Moves when the positions change.
  std::uint64_t positionsVersion() const { return positionsVersion_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Vector3> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  Color startColor_ = Color::white;
  Color endColor_ = Color::white;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  std::uint64_t positionsVersion_ = 1;
  RenderWorld* world_ = nullptr;
};

}  // namespace engine
