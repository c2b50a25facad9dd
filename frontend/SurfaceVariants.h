#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "frontend/ShaderProgram.h"

namespace frontend {

/// What one surface draw uses: the features its program is compiled with.
struct SurfaceFeatures {
  enum class Shadows : std::uint8_t { None = 0, Hard = 1, Soft = 2 };
  bool lit = true;
  bool texture = false;
  bool normals = true;
  bool sun = true;
  Shadows shadows = Shadows::None;
  bool glossy = false;
  bool pointLights = false;

  /// A dense index of the feature set, below `kCount`.
  int Index() const;
  static constexpr int kCount = 2 * 2 * 2 * 2 * 3 * 2 * 2;
};

/// The lit surface program once per feature set, compiled when first drawn. The software
/// rasteriser shades every branch of a program whether its pixels take it or not, so a draw
/// pays only for the features it uses: an unlit or untextured item, a matte one, one without
/// shadows or without point lights leaves that code out of its program.
class SurfaceVariants {
 public:
  SurfaceVariants();
  ~SurfaceVariants();
  SurfaceVariants(const SurfaceVariants&) = delete;
  SurfaceVariants& operator=(const SurfaceVariants&) = delete;

  /// The program for `features` (compiled now when it is new); invalid when it does not build.
  const ShaderProgram& Get(const SurfaceFeatures& features);

 private:
  std::array<std::unique_ptr<ShaderProgram>, SurfaceFeatures::kCount> programs_;
};

}  // namespace frontend
