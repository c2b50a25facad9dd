#include "app/softcar/RunReport.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace softcar {
namespace {

using json = nlohmann::json;

json StepStatistics(const std::vector<float>& micros) {
  json s = {{"mean", 0.0}, {"p99", 0.0}, {"max", 0.0}};
  if (micros.empty()) return s;
  std::vector<float> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  const double sum = std::accumulate(sorted.begin(), sorted.end(), 0.0);
  // Nearest rank: the smallest value that at least 99 % of the steps do not exceed.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
  s["mean"] = sum / static_cast<double>(sorted.size());
  s["p99"] = sorted[std::max<std::size_t>(rank, 1) - 1];
  s["max"] = sorted.back();
  return s;
}

bool Flags(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() > 0.0;
  return false;
}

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

json BuildRunReport(const engine::Runtime& runtime, const RunFacts& facts) {
  json report = json::object();
  report["scene"] = facts.scene;
  report["frames"] = facts.frames;
  report["fixedSteps"] = runtime.time().fixedStepCount;
  report["simulatedSeconds"] = runtime.time().unscaledTime;
  report["wallSeconds"] = facts.wallSeconds;
  report["fixedStepMicroseconds"] = StepStatistics(runtime.fixedStepMicroseconds());
  runtime.WriteReport(report);
  // Last, so that lines logged by the contributors are counted too.
  report["log"] = {{"errors", engine::Log::ErrorCount()}, {"warnings", engine::Log::WarningCount()}};
  return report;
}

std::string FindNonFiniteFlag(const json& report) {
  std::string where;
  FindFlag(report, "", where);
  return where;
}

}  // namespace softcar
