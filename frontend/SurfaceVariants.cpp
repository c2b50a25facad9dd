/*
 * Builds surface programs on demand: Index turns a feature set into a slot number, and Get fills
 * an empty slot by putting the matching defines before the shared fragment source.
 */
#include "frontend/SurfaceVariants.h"

#include <string>

#include "frontend/Shaders.h"

namespace frontend {

// A mixed-radix number, with base 3 for shadows. The default set runs 1, 2, 5, 11, 33, 66, 132;
// everything on with soft shadows gives 191, the last slot.
int SurfaceFeatures::Index() const {
  int i = lit ? 1 : 0;
  i = i * 2 + (texture ? 1 : 0);
  i = i * 2 + (normals ? 1 : 0);
  i = i * 2 + (sun ? 1 : 0);
  i = i * 3 + static_cast<int>(shadows);
  i = i * 2 + (glossy ? 1 : 0);
  i = i * 2 + (pointLights ? 1 : 0);
  return i;
}

SurfaceVariants::SurfaceVariants() = default;
SurfaceVariants::~SurfaceVariants() = default;

const ShaderProgram& SurfaceVariants::Get(const SurfaceFeatures& features) {
  std::unique_ptr<ShaderProgram>& slot = programs_[static_cast<std::size_t>(features.Index())];
  if (!slot) {
    const auto define = [](const char* name, int value) {
      return std::string("#define ") + name + " " + std::to_string(value) + "\n";
    };
    // GLSL wants the version line before anything else, so the defines follow it.
    std::string source = "#version 330 core\n";
    source += define("LIT", features.lit ? 1 : 0);
    source += define("HAS_TEXTURE", features.texture ? 1 : 0);
    source += define("HAS_NORMALS", features.normals ? 1 : 0);
    source += define("SUN", features.sun ? 1 : 0);
    source += define("SHADOWS", static_cast<int>(features.shadows));
    source += define("GLOSSY", features.glossy ? 1 : 0);
    source += define("POINT_LIGHTS", features.pointLights ? 1 : 0);
    source += shaders::kSurfaceFragment;
    slot = std::make_unique<ShaderProgram>("surface", shaders::kSurfaceVertex, source);
  }
  return *slot;
}

}  // namespace frontend
