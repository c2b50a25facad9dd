#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/RuntimeModule.h"

namespace engine {
class Runtime;
}

namespace Norvane {

/// What the windows tell the run report, as the section "glass": `broken` (glass components that
/// broke), `sounds` (breaks that played a breaking sound) and `bursts` (breaks that released their
/// glass burst). Counts every glass of the runtime, across scene loads. Created by the first glass
/// that starts, so a scene with windows reports zeros until one breaks.
class GlassRunStats final : public engine::RuntimeModule {
 public:
  explicit GlassRunStats(engine::Runtime& runtime);

  /// One glass broke; whether its sound and its burst played.
  void CountBreak(bool soundPlayed, bool burstPlayed);

  std::int64_t broken() const { return broken_; }
  std::int64_t sounds() const { return sounds_; }
  std::int64_t bursts() const { return bursts_; }

  void Write(nlohmann::json& section) const;

 private:
  std::int64_t broken_ = 0;
  std::int64_t sounds_ = 0;
  std::int64_t bursts_ = 0;
};

}  // namespace Norvane
