#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace softcar {

/// Level of a recorded sound, over every sample of every channel (-1..1).
struct SoundLevels {
  double peak = 0;
  double rms = 0;
};

/// Facts of a finished run that the runtime does not hold itself.
struct RunFacts {
  std::string scene;
  long long frames = 0;
  double wallSeconds = 0;
  std::vector<float> frameWallSeconds;  // real time of each frame
  std::optional<SoundLevels> audioOut;  // when the run recorded its sound
};

/// The run report: the engine keys `scene` (the first scene), `frames`, `fixedSteps`,
/// `simulatedSeconds`, `wallSeconds`, `fixedStepMicroseconds` {`mean`, `p99`, `max`}, `fps`
/// {`mean` (frames over their real time), `p5` (the frame rate that 95 % of the frames reach)},
/// `audioOut` {`peak`, `rms`} when the sound was recorded into a file, the model sections of
/// WriteModelSections, every section added through `Runtime::AddReportContributor`, and last
/// `log` {`errors`, `warnings`} (counted since the log counts were last reset).
nlohmann::json BuildRunReport(engine::Runtime& runtime, const RunFacts& facts);

/// Peak and RMS of a WAV file's samples; none (with an error line) when it cannot be read.
std::optional<SoundLevels> MeasureSound(const std::string& wavFile);

/// Where a report flags broken state: the first key (depth-first, as "section.key") whose name
/// starts with "nonFinite" and whose value is a number above 0 or true; empty when there is none.
/// Game systems flag non-finite state this way (`softBodies.nonFiniteNodes`) and the runner then
/// exits with status 3.
std::string FindNonFiniteFlag(const nlohmann::json& report);

}  // namespace softcar
