#pragma once

#include "engine/core/RuntimeModule.h"

namespace engine {
class Runtime;
}

/// What the advert and analytics services tell the run report: "ads" (the client's shows,
/// completions and early closes, the grants that counted a view) and "analytics" (activated, the
/// option given, events reported and failed). One per runtime; it outlives the services' objects.
class AdsRunStats final : public engine::RuntimeModule {
 public:
  explicit AdsRunStats(engine::Runtime& runtime);

  int grants = 0;
};
