#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace softcar {

/// The command line of the game runner:
/// `softcar [--headless] [--scene NAME] [--seconds S | --frames N] [--frame-dt DT] [--input FILE]
///  [--preferences FILE] [--screenshot FILE] [--report FILE] [--audio-out FILE] [--data-dir DIR]
///  [--content DIR] [--gizmos]`.
/// Bounds: `--seconds` 0..kMaxSeconds, `--frames` 0..kMaxFrames, `--frame-dt` kMinFrameDt..kMaxFrameDt;
/// anything outside them (or not finite) is refused with status 2.
struct RunOptions {
  static constexpr double kMaxSeconds = 86400.0;  // a day of simulated time
  static constexpr std::int64_t kMaxFrames = 10'000'000;
  static constexpr float kMinFrameDt = 1e-4f;
  static constexpr float kMaxFrameDt = 1.0f;

  bool headless = false;
  std::string scene;              // empty: the build list's index 0
  std::optional<double> seconds;  // simulated unscaled seconds
  std::optional<std::int64_t> frames;
  std::optional<float> frameDt;  // fixed frame delta; headless default 1/60 s
  std::filesystem::path input;   // scripted input file
  std::filesystem::path preferences;  // preference store document seeded into the data folder
  std::filesystem::path screenshot;
  std::filesystem::path report;
  std::filesystem::path audioOut;
  std::filesystem::path dataDir;  // persistent folder; else SOFTCAR_DATA_DIR, else the default
  std::filesystem::path content;  // content folder; else SOFTCAR_CONTENT_DIR, else ./content
  bool gizmos = false;            // run the gizmo pass and draw its shapes in every scene
};

/// Exit statuses of a run: 0 done, 2 bad arguments, an unknown scene, a scene that could not be
/// loaded (first or later), an input file that cannot be used or a scripted click that names nothing, 3 non-finite state, 4 an output (report,
/// screenshot, sound recording, seeded preferences) that could not be written completely.
enum ExitStatus : int { kExitDone = 0, kExitBadArguments = 2, kExitNonFinite = 3, kExitOutputFailed = 4 };

/// The options, or the status to exit with at once (0 after --help, 2 for bad arguments, with the
/// message printed).
std::variant<RunOptions, int> ParseRunOptions(int argc, const char* const* argv);

}  // namespace softcar
