#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Runtime;
}

namespace softcar {

/// Facts of a finished run that the runtime does not hold itself.
struct RunFacts {
  std::string scene;
  long long frames = 0;
  double wallSeconds = 0;
};

/// The run report: the engine keys `scene`, `frames`, `fixedSteps`, `simulatedSeconds`,
/// `wallSeconds`, `fixedStepMicroseconds` {`mean`, `p99`, `max`}, `log` {`errors`, `warnings`}
/// (counted since the log counts were last reset), then every section added through
/// `Runtime::AddReportContributor`.
nlohmann::json BuildRunReport(const engine::Runtime& runtime, const RunFacts& facts);

/// Where a report flags broken state: the first key (depth-first, as "section.key") whose name
/// starts with "nonFinite" and whose value is a number above 0 or true; empty when there is none.
/// Game systems flag non-finite state this way (`softBodies.nonFiniteNodes`) and the runner then
/// exits with status 3.
std::string FindNonFiniteFlag(const nlohmann::json& report);

}  // namespace softcar
