/*
 * Stores glow settings behind one shared check, so a refused value leaves the old one in place.
 */
#include "engine/render/Bloom.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool Accept(const Bloom& bloom, const char* field, float v) {
  if (std::isfinite(v) && v >= 0.0f) return true;
  Log::Warning("Bloom \"{}\": {} {} refused (a finite value of 0 or more is needed); kept as it was", bloom.name(),
               field, v);
  return false;
}

}  // namespace

void Bloom::SetIntensity(float v) {
  if (Accept(*this, "intensity", v)) intensity_ = v;
}

void Bloom::SetThreshold(float v) {
  if (Accept(*this, "threshold", v)) threshold_ = v;
}

void Bloom::SetScatter(float v) {
  // 1.4 is stored as 1, while -0.1 is refused.
  if (Accept(*this, "scatter", v)) scatter_ = v > 1.0f ? 1.0f : v;
}

void Bloom::SetTint(const Color& c) {
  // The tint changes as a whole or not at all, and the chain stops at the first bad channel, so
  // one warning is logged.
  if (Accept(*this, "tint red", c.r) && Accept(*this, "tint green", c.g) && Accept(*this, "tint blue", c.b) &&
      Accept(*this, "tint alpha", c.a)) {
    tint_ = c;
  }
}

}  // namespace engine
