#pragma once

#include "engine/math/Types.h"

namespace engine {

class Camera;

/// What a UI control learns about a pointer event (screen pixels, origin bottom-left).
struct PointerEventData {
  Vector2 position{0.0f};
  Vector2 pressPosition{0.0f};
  Vector2 delta{0.0f};
  /// The camera of the canvas the pointer hit (null for overlay canvases).
  const Camera* camera = nullptr;
};

}  // namespace engine
