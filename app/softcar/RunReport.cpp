/*
 * Builds the JSON report of a finished run from the runtime's counters and the facts the runner
 * collected, and later searches such a report for flags of broken state. Timing lists are reduced
 * to a mean and a nearest-rank percentile, with zeros when nothing was recorded. Sound levels come
 * from reading the written WAV file back, so they describe what reached the disk.
 */
#include "app/softcar/RunReport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

#include "app/softcar/RunReportSections.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/FileIo.h"

namespace softcar {
namespace {

using json = nlohmann::json;

// Works on a sorted copy, so the caller's list keeps its time order. With 150 steps, 0.99 x 150 =
// 148.5 rounds up to rank 149, which is index 148. Below 100 steps the rank is the last one and
// p99 equals max.
json StepStatistics(const std::vector<float>& micros) {
  json s = {{"mean", 0.0}, {"p99", 0.0}, {"max", 0.0}};
  if (micros.empty()) return s;
  std::vector<float> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  // The 0.0 start value makes the sum run in double; a float start would lose precision over a
  // long run.
  const double sum = std::accumulate(sorted.begin(), sorted.end(), 0.0);
  // Nearest rank: the smallest value that at least 99 % of the steps do not exceed.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
  s["mean"] = sum / static_cast<double>(sorted.size());
  s["p99"] = sorted[std::max<std::size_t>(rank, 1) - 1];
  s["max"] = sorted.back();
  return s;
}

// The mean divides frames by total time instead of averaging the rates of single frames, so slow
// frames weigh in full. Nine frames of 0.01 s and one of 0.11 s take 0.2 s, a mean of 50; the rank
// is 10, so p5 is 1 / 0.11, about 9.1.
json FrameRate(const std::vector<float>& frameSeconds) {
  json f = {{"mean", 0.0}, {"p5", 0.0}};
  if (frameSeconds.empty()) return f;
  std::vector<float> sorted = frameSeconds;
  std::sort(sorted.begin(), sorted.end());
  const double total = std::accumulate(sorted.begin(), sorted.end(), 0.0);
  // Nearest rank: the frame time that 95 % of the frames do not exceed.
  const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(sorted.size())));
  const double slow = sorted[std::max<std::size_t>(rank, 1) - 1];
  // Both guards keep a division by zero out of the report when the recorded times are all zero.
  if (total > 0.0) f["mean"] = static_cast<double>(sorted.size()) / total;
  if (slow > 0.0) f["p5"] = 1.0 / slow;
  return f;
}

// Strings, null, arrays and objects do not count as a flag, and neither does a count of 0.
bool Flags(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() > 0.0;
  return false;
}

// Tests a key before descending into its value, and writes `where` only on a match. {"softBodies":
// {"nonFiniteNodes": 2}} gives "softBodies.nonFiniteNodes"; with 0 the search goes on. Arrays are
// not entered.
bool FindFlag(const json& node, const std::string& prefix, std::string& where) {
  if (!node.is_object()) return false;
  for (const auto& [key, value] : node.items()) {
    const std::string path = prefix.empty() ? key : prefix + "." + key;
    if (std::string_view(key).starts_with("nonFinite") && Flags(value)) {
      where = path;
      return true;
    }
    if (FindFlag(value, path, where)) return true;
  }
  return false;
}

}  // namespace

json BuildRunReport(engine::Runtime& runtime, const RunFacts& facts) {
  json report = json::object();
  report["scene"] = facts.scene;
  report["frames"] = facts.frames;
  report["fixedSteps"] = runtime.time().fixedStepCount;
  report["simulatedSeconds"] = runtime.time().unscaledTime;
  report["wallSeconds"] = facts.wallSeconds;
  report["fixedStepMicroseconds"] = StepStatistics(runtime.fixedStepMicroseconds());
  report["fps"] = FrameRate(facts.frameWallSeconds);
  // The key is left out when no sound was measured, so a reader can tell that from silence, which
  // gives zeros.
  if (facts.audioOut) report["audioOut"] = {{"peak", facts.audioOut->peak}, {"rms", facts.audioOut->rms}};
  WriteModelSections(runtime, report);
  runtime.WriteReport(report);
  // Last, so that lines logged by the contributors are counted too.
  report["log"] = {{"errors", engine::Log::ErrorCount()}, {"warnings", engine::Log::WarningCount()}};
  return report;
}

std::optional<SoundLevels> MeasureSound(const std::string& wavFile) {
  std::string bytes;
  if (const std::error_code ec = engine::file_io::ReadFile(wavFile, bytes)) {
    engine::Log::Error("Sound recording \"{}\" cannot be read back: {}", wavFile, ec.message());
    return std::nullopt;
  }
  std::string error;
  const auto wav = engine::ParseWav(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
  if (!wav) {
    engine::Log::Error("Sound recording \"{}\" cannot be read back: {}", wavFile, error);
    return std::nullopt;
  }
  SoundLevels levels;
  double squares = 0.0;
  for (const float sample : wav->samples) {
    levels.peak = std::max(levels.peak, static_cast<double>(std::fabs(sample)));
    // Samples 0, 1, 0, -1 add up to 2, so the RMS is the root of 2 / 4, about 0.707, while the
    // peak is 1.
    squares += static_cast<double>(sample) * sample;
  }
  if (!wav->samples.empty()) levels.rms = std::sqrt(squares / static_cast<double>(wav->samples.size()));
  return levels;
}

std::string FindNonFiniteFlag(const json& report) {
  std::string where;
  FindFlag(report, "", where);
  return where;
}

}  // namespace softcar
