#pragma once

#include <glm/glm.hpp>

namespace frontend {

/// The sky behind the scene and what surfaces take from it: the gradient the sky pass draws, the
/// hemisphere ambient light (from the sky above, the ground below) and the colours a glossy
/// surface reflects.
struct SkyColors {
  static constexpr glm::vec3 kZenith{0.32f, 0.52f, 0.82f};
  static constexpr glm::vec3 kHorizon{0.78f, 0.85f, 0.92f};
  static constexpr glm::vec3 kGround{0.36f, 0.35f, 0.33f};
  static constexpr glm::vec3 kAmbientSky{0.36f, 0.39f, 0.46f};
  static constexpr glm::vec3 kAmbientGround{0.27f, 0.26f, 0.25f};
};

}  // namespace frontend
