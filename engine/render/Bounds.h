#pragma once

#include "engine/math/Types.h"

namespace engine {

/// An axis-aligned box given by its centre and half-size (extents). Used for mesh and renderer
/// bounds; a default box is a point at the origin.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  Bounds() = default;
  /// A box of the given centre and full size.
  Bounds(const Vector3& boxCenter, const Vector3& boxSize) : center(boxCenter), extents(boxSize * 0.5f) {}

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }

  void SetMinMax(const Vector3& lo, const Vector3& hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
  /// Inside or on the surface.
  bool Contains(const Vector3& p) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  /// Grows the box to hold p.
  void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
  /// Grows the box to hold another box.
  void Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
  }
  /// Grows every side by half of `amount` (the full size grows by amount).
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }
  bool Intersects(const Bounds& other) const {
    const Vector3 aLo = min(), aHi = max(), bLo = other.min(), bHi = other.max();
    return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z &&
           aHi.z >= bLo.z;
  }

  friend bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

}  // namespace engine
