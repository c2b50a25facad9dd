/*
 * Tallies broken glass and hands the totals to the run report through a callback that reads the
 * counters when it is invoked.
 */
#include "game/vehicle/GlassRunStats.h"

#include "engine/core/Runtime.h"

namespace Norvane {

GlassRunStats::GlassRunStats(engine::Runtime& runtime) {
  runtime.AddReportContributor("glass", [this](nlohmann::json& section) { Write(section); });
}

void GlassRunStats::CountBreak(bool soundPlayed, bool burstPlayed) {
  ++broken_;
  // Sounds and bursts are counted independently, and neither total can exceed the breaks.
  if (soundPlayed) ++sounds_;
  if (burstPlayed) ++bursts_;
}

void GlassRunStats::Write(nlohmann::json& section) const {
  section["broken"] = broken_;
  section["sounds"] = sounds_;
  section["bursts"] = bursts_;
}

}  // namespace Norvane
