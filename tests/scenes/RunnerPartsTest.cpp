/*
 * Tests the pieces around a run of the program: parsing its command line, reading its input files
 * and building its JSON report. Arguments go through the real parser, files are written to
 * temporary folders, and reports are built from a live runtime together with hand-made run facts.
 * Expected figures are small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "app/softcar/RunInputs.h"
#include "app/softcar/RunOptions.h"
#include "app/softcar/RunReport.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/services/Application.h"
#include "engine/services/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace softcar {
namespace {

// Puts a program name in front, as argv[0] is not an option. The pointers are taken after the
// insert, since growing the vector could move the strings, and they stay valid until the call
// returns. The result holds either the options or an exit code.
std::variant<RunOptions, int> Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "softcar");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseRunOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(RunOptions, ReadsTheRunContract) {
  // The content folder must exist, as the bad-argument rows below show, so "." is used; the report
  // and data paths are only compared as text.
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
  // Each row must fail by itself: flags that exclude each other, signs, non-finite and non-numeric
  // values, limits, missing paths, an unknown flag and a flag without its value. For example,
  // 86401 seconds is one more than a day.
  const std::vector<std::vector<std::string>> bad = {
      {"--seconds", "1", "--frames", "2"},
      {"--frames", "-1"},
      {"--seconds", "-0.5"},
      {"--frame-dt", "0"},
      {"--frame-dt", "inf"},
      {"--frame-dt", "nan"},
      {"--frames", "many"},
      {"--frames", "10000001"},
      {"--seconds", "86401"},
      {"--frame-dt", "0.00001"},
      {"--frame-dt", "1.5"},
      {"--preferences", "no/such/prefs.json"},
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
    // -1 marks arguments that parsed, so a row wrongly accepted fails the comparison instead of
    // throwing from std::get.
    return std::holds_alternative<int>(parsed) ? std::get<int>(parsed) : -1;
  };
  for (const auto& args : bad) EXPECT_EQ(quietly(args), kExitBadArguments) << args[0] << " " << args.back();
  EXPECT_EQ(quietly({"--help"}), 0);
}

TEST(RunOptions, TheEnvironmentGivesTheDataFolderWhenNoFlagDoes) {
  ::setenv("SOFTCAR_DATA_DIR", "/tmp/from-env", 1);
  // Both parses run while the variable is set, so the second one shows that the flag wins over the
  // environment.
  const auto fromEnv = Parse({});
  const auto fromFlag = Parse({"--data-dir", "/tmp/from-flag"});
  ::unsetenv("SOFTCAR_DATA_DIR");
  // The variable is already unset here, so a std::get that throws cannot leak it into later tests.
  EXPECT_EQ(std::get<RunOptions>(fromEnv).dataDir, "/tmp/from-env");
  EXPECT_EQ(std::get<RunOptions>(fromFlag).dataDir, "/tmp/from-flag");
}

TEST(RunInputs, ReadsRegularFilesWhole) {
  testing_support::TempDir dir;
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(dir / "drive.input.json") << R"({"events": [{"t": 1.5, "axis": "Vertical", "value": 1}]})";
  std::ofstream(dir / "seed.json") << R"({"Graph": {"int": 1}})";
  const auto script = RunInputs::ReadInputScript(dir / "drive.input.json");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(script->events().size(), 1u);
  EXPECT_EQ(script->source(), (dir / "drive.input.json").string());
  EXPECT_EQ(RunInputs::ReadPreferences(dir / "seed.json"), R"({"Graph": {"int": 1}})");

  engine::LogCapture log;
  EXPECT_FALSE(RunInputs::ReadInputScript(dir / "none.input.json").has_value());
  // This file is valid JSON, so it is refused for its shape and not for its syntax.
  EXPECT_FALSE(RunInputs::ReadPreferences(dir / "drive.input.json").has_value()) << "not a store document";
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "none.input.json"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "not a preference store document"), 1u);

  // The test never creates the "data" folder; seeding has to do that before a store can open the
  // file in it.
  ASSERT_TRUE(RunInputs::SeedPreferences(dir / "data", R"({"Graph": {"int": 1}})"));
  engine::PreferenceStore seeded(dir / "data" / "preferences.json");
  EXPECT_EQ(seeded.GetInt("Graph"), 1);
}

TEST(RunReport, HasTheEngineKeysAndTheContributedSections) {
  // Log counts are shared by the whole process, so messages from earlier tests would otherwise
  // show up in this report.
  engine::Log::ResetCounts();
  engine::Runtime rt;
  rt.AddReportContributor("softBodies", [](nlohmann::json& s) { s["nodes"] = 12; });
  // Six frames of 1/60 s make 0.1 s. At 0.02 s a step that is 5 fixed steps, one fewer than the
  // frames.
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

TEST(RunReport, FrameRateIsFramesOverTheirTimeAndTheRateOfTheSlowestTwentieth) {
  engine::Runtime rt;
  RunFacts facts{"sample", 20, 1.0};
  facts.frameWallSeconds.assign(19, 0.01f);  // 100 frames per second...
  facts.frameWallSeconds.push_back(0.1f);    // ...and one slow frame: the slowest 5 %
  const nlohmann::json r = BuildRunReport(rt, facts);
  // The mean uses the summed frame times, 19 × 0.01 + 0.1 = 0.29 s, giving about 69. The wall time
  // of 1.0 s in the facts would give 20.
  EXPECT_NEAR(r["fps"]["mean"].get<double>(), 20 / 0.29, 1e-3);
  // 100 is the rate of a 0.01 s frame; the single slow frame alone would be 10.
  EXPECT_NEAR(r["fps"]["p5"].get<double>(), 100.0, 1e-3);
  // `r` is const, so operator[] on a missing key would be undefined behaviour; `contains` is the
  // way to ask.
  EXPECT_FALSE(r.contains("audioOut")) << "only when the sound was recorded";
  facts.audioOut = SoundLevels{0.5, 0.25};
  EXPECT_EQ(BuildRunReport(rt, facts)["audioOut"], (nlohmann::json{{"peak", 0.5}, {"rms", 0.25}}));
}

TEST(RunReport, ModelSectionsShowTheEngineStateAtTheEnd) {
  testing_support::TempDir data;
  engine::Runtime rt(engine::RuntimeOptions{.dataFolder = data.path()});
  auto& app = rt.Module<engine::ApplicationModule>();
  app.preferences().SetInt("Graph", 1);
  app.preferences().SetFloat("soundVolume", 0.5f);
  app.preferences().SetString("CurrentCarColor", "0:0:0");
  // An empty handler takes the place of really opening the address.
  app.info().SetOpenUrlHandler([](const std::string&) {});
  engine::Application::OpenURL("https://example.org/a");
  engine::Application::OpenURL("file:///etc/passwd");  // refused, not listed
  engine::Application::Quit();
  engine::Screen::SetTargetFrameRate(60);
  rt.Tick(1.0f / 60);
  const nlohmann::json r = BuildRunReport(rt, RunFacts{"none", 1, 0.0});
  // 0.5 has an exact binary form, so the stored float equals the double here; a value such as 0.1
  // would not.
  EXPECT_EQ(r["preferences"], (nlohmann::json{{"Graph", 1}, {"soundVolume", 0.5}, {"CurrentCarColor", "0:0:0"}}));
  EXPECT_EQ(r["application"]["openedUrls"], nlohmann::json::array({"https://example.org/a"}));
  EXPECT_EQ(r["application"]["quit"], true);
  EXPECT_EQ(r["display"]["targetFrameRate"], 60);
  EXPECT_EQ(r["quality"]["levelName"], "High");
  // Lists with no entries are still present as empty arrays, while a profile that is not set is
  // null.
  EXPECT_EQ(r["scenes"]["loads"], nlohmann::json::array());
  EXPECT_EQ(r["input"]["clicks"], nlohmann::json::array());
  EXPECT_EQ(r["postProcessing"]["profile"], nullptr);
}

TEST(RunReport, SoundLevelsAreMeasuredFromTheRecording) {
  testing_support::TempDir dir;
  // 16-bit mono, four samples: 0.5, -0.5, 0.5, -0.5 of full scale.
  std::string wav = "RIFF";
  // WAV numbers are little-endian, so the lowest byte is written first.
  const auto put32 = [&wav](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i))); };
  const auto put16 = [&wav](std::uint16_t v) { for (int i = 0; i < 2; ++i) wav.push_back(static_cast<char>(v >> (8 * i))); };
  // The RIFF size counts everything after itself: 4 for "WAVE", 24 for the format chunk, 8 for the
  // data header and 8 bytes of samples.
  put32(36 + 8);
  wav += "WAVEfmt ";
  // In order: chunk size, PCM, one channel, 8000 Hz, 8000 × 2 = 16000 bytes a second, 2 bytes a
  // frame, 16 bits.
  put32(16); put16(1); put16(1); put32(8000); put32(16000); put16(2); put16(16);
  wav += "data";
  put32(8);
  // 16384 / 32768 is 0.5. All samples have the same magnitude, so the RMS equals the peak.
  for (int i = 0; i < 4; ++i) put16(static_cast<std::uint16_t>(i % 2 ? -16384 : 16384));
  const auto file = dir / "sound.wav";
  std::ofstream(file, std::ios::binary) << wav;
  const auto levels = MeasureSound(file.string());
  ASSERT_TRUE(levels.has_value());
  EXPECT_NEAR(levels->peak, 0.5, 1e-3);
  EXPECT_NEAR(levels->rms, 0.5, 1e-3);
  engine::LogCapture log;
  EXPECT_FALSE(MeasureSound((dir / "none.wav").string()).has_value());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "none.wav"), 1u);
}

TEST(RunReport, NonFiniteFlagsAreFoundInAnySection) {
  using nlohmann::json;
  // The result is the dotted path of a flag that is set, or an empty string. A zero count does not
  // raise it.
  EXPECT_EQ(FindNonFiniteFlag(json::parse(R"({"softBodies": {"nonFiniteNodes": 0}, "frames": 3})")), "");
  EXPECT_EQ(FindNonFiniteFlag(json::parse(R"({"softBodies": {"nodes": 4, "nonFiniteNodes": 2}})")),
            "softBodies.nonFiniteNodes");
  EXPECT_EQ(FindNonFiniteFlag(json::parse(R"({"car": {"body": {"nonFinite": true}}})")),
            "car.body.nonFinite");
  EXPECT_EQ(FindNonFiniteFlag(json::parse(R"({"sample": {"nonFiniteBodies": false, "x": 1}})")), "");
  // The key begins like a flag, but a text value does not count as one.
  EXPECT_EQ(FindNonFiniteFlag(json::parse(R"({"nonFiniteText": "yes"})")), "");
}

}  // namespace
}  // namespace softcar
