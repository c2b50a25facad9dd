#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

/// A set of the 32 scene layers, as a bit mask (bit n = layer n).
struct LayerMask {
  std::uint32_t value = 0xFFFFFFFFu;

  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Nothing() { return {0u}; }
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    LayerMask m{0u};
    for (int l : layers) m.value |= (l >= 0 && l < 32) ? (1u << l) : 0u;
    return m;
  }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
  constexpr LayerMask Without(int layer) const {
    return {layer >= 0 && layer < 32 ? value & ~(1u << layer) : value};
  }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace engine
