#pragma once

#include <algorithm>

#include "engine/math/Types.h"

namespace engine {

/// A 2D rectangle given by its minimum corner (x, y) and its size. Used for screen, viewport,
/// texture and UI rectangles; which way y points is up to the user (screen space: up).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float rx, float ry, float w, float h) : x(rx), y(ry), width(w), height(h) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : Rect(position.x, position.y, size.x, size.y) {}
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return Rect(xmin, ymin, xmax - xmin, ymax - ymin);
  }

  constexpr float xMin() const { return std::min(x, x + width); }
  constexpr float yMin() const { return std::min(y, y + height); }
  constexpr float xMax() const { return std::max(x, x + width); }
  constexpr float yMax() const { return std::max(y, y + height); }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  /// Inside when min <= p < max on both axes (the maximum edges are outside).
  constexpr bool Contains(const Vector2& p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

}  // namespace engine
