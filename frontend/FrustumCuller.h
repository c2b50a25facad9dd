#pragma once

#include <glm/glm.hpp>

#include "frontend/DrawList.h"

namespace frontend {

/// The six planes of a view-projection's clip volume (OpenGL's -w..w depth), for skipping items
/// that cannot reach a pixel. Items whose mesh is dynamic are always kept: their vertices move
/// every frame and their bounds may lag.
class FrustumCuller {
 public:
  explicit FrustumCuller(const glm::mat4& viewProjection);

  /// The item's mesh bounds, moved into world space, touch the volume.
  bool Visible(const DrawItem& item) const;

 private:
  glm::vec4 planes_[6];
};

}  // namespace frontend
