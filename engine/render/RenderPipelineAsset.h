#pragma once

#include "engine/core/Object.h"

namespace engine {

/// Base of the settings assets of a render pipeline. Quality levels each name one; code that
/// changes pipeline settings checks that the current level's asset is of the type it knows.
class RenderPipelineAsset : public ScriptableObject {
 public:
  ~RenderPipelineAsset() override = default;
};

}  // namespace engine
