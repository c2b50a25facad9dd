#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "app/softcar/RunOptions.h"
#include "app/softcar/RunReport.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace softcar {
namespace {

std::variant<RunOptions, int> Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "softcar");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseRunOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(RunOptions, ReadsTheRunContract) {
  const auto parsed = Parse({"--headless", "--scene", "drive", "--seconds", "2.5", "--frame-dt", "0.01",
                             "--report", "r.json", "--data-dir", "/tmp/d", "--content", "."});
  ASSERT_TRUE(std::holds_alternative<RunOptions>(parsed));
  const RunOptions& o = std::get<RunOptions>(parsed);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "drive");
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_FALSE(o.frames.has_value());
  EXPECT_EQ(o.frameDt, 0.01f);
  EXPECT_EQ(o.report, "r.json");
  EXPECT_EQ(o.dataDir, "/tmp/d");
}

TEST(RunOptions, BadArgumentsExitWithTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--seconds", "1", "--frames", "2"},
      {"--frames", "-1"},
      {"--seconds", "-0.5"},
      {"--frame-dt", "0"},
      {"--frame-dt", "inf"},
      {"--frame-dt", "nan"},
      {"--frames", "many"},
      {"--input", "no/such/file.json"},
      {"--content", "no/such/folder"},
      {"--no-such-flag"},
      {"--scene"},
  };
  // CLI11 prints its messages; keep them out of the test output.
  const auto quietly = [](const std::vector<std::string>& args) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const auto parsed = Parse(args);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return std::holds_alternative<int>(parsed) ? std::get<int>(parsed) : -1;
  };
  for (const auto& args : bad) EXPECT_EQ(quietly(args), kExitBadArguments) << args[0] << " " << args.back();
  EXPECT_EQ(quietly({"--help"}), 0);
}

TEST(RunOptions, TheEnvironmentGivesTheDataFolderWhenNoFlagDoes) {
  ::setenv("SOFTCAR_DATA_DIR", "/tmp/from-env", 1);
  const auto fromEnv = Parse({});
  const auto fromFlag = Parse({"--data-dir", "/tmp/from-flag"});
  ::unsetenv("SOFTCAR_DATA_DIR");
  EXPECT_EQ(std::get<RunOptions>(fromEnv).dataDir, "/tmp/from-env");
  EXPECT_EQ(std::get<RunOptions>(fromFlag).dataDir, "/tmp/from-flag");
}

TEST(RunReport, HasTheEngineKeysAndTheContributedSections) {
  engine::Log::ResetCounts();
  engine::Runtime rt;
  rt.AddReportContributor("softBodies", [](nlohmann::json& s) { s["nodes"] = 12; });
  for (int i = 0; i < 6; ++i) rt.Tick(1.0f / 60);
  engine::Log::SetEchoToStderr(false);
  engine::Log::Warning("a warning for the count");
  engine::Log::SetEchoToStderr(true);
  const nlohmann::json r = BuildRunReport(rt, RunFacts{"sample", 6, 0.25});
  EXPECT_EQ(r["scene"], "sample");
  EXPECT_EQ(r["frames"], 6);
  EXPECT_EQ(r["fixedSteps"], 5);
  EXPECT_NEAR(r["simulatedSeconds"].get<double>(), 0.1, 1e-6);
  EXPECT_EQ(r["wallSeconds"], 0.25);
  const auto& steps = r["fixedStepMicroseconds"];
  EXPECT_LE(steps["mean"].get<double>(), steps["max"].get<double>());
  EXPECT_LE(steps["p99"].get<double>(), steps["max"].get<double>());
  EXPECT_EQ(r["log"]["errors"], 0);
  EXPECT_EQ(r["log"]["warnings"], 1);
  EXPECT_EQ(r["softBodies"]["nodes"], 12);
}

TEST(RunReport, NonFiniteFlagsAreFoundInAnySection) {
  using nlohmann::json;
  EXPECT_EQ(FindNonFiniteFlag(json::parse(R"({"softBodies": {"nonFiniteNodes": 0}, "frames": 3})")), "");
  EXPECT_EQ(FindNonFiniteFlag(json::parse(R"({"softBodies": {"nodes": 4, "nonFiniteNodes": 2}})")),
            "softBodies.nonFiniteNodes");
  EXPECT_EQ(FindNonFiniteFlag(json::parse(R"({"car": {"body": {"nonFinite": true}}})")),
            "car.body.nonFinite");
  EXPECT_EQ(FindNonFiniteFlag(json::parse(R"({"sample": {"nonFiniteBodies": false, "x": 1}})")), "");
  EXPECT_EQ(FindNonFiniteFlag(json::parse(R"({"nonFiniteText": "yes"})")), "");
}

}  // namespace
}  // namespace softcar
