/*
 * Turns the command line into a filled option struct or an exit status. Range and existence checks
 * run inside the parser, finiteness is tested after it, and environment variables fill in the two
 * folders last, so an explicit option wins over its variable. Options that were not given keep
 * their defaults, which lets the caller tell an absent `--seconds` from `--seconds 0`.
 */
#include "app/softcar/RunOptions.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace softcar {

std::variant<RunOptions, int> ParseRunOptions(int argc, const char* const* argv) {
  RunOptions o;
  CLI::App app{"The soft-body driving sandbox. Without a display, or with --headless, it runs headless."};
  app.add_flag("--headless", o.headless, "Run without a window (frames of --frame-dt, default 1/60 s)");
  app.add_option("--scene", o.scene, "Scene to run, by name in the build list (default: index 0)");
  CLI::Option* seconds =
      app.add_option("--seconds", o.seconds, "Stop after this many simulated unscaled seconds")
          ->check(CLI::Range(0.0, RunOptions::kMaxSeconds));
  CLI::Option* frames = app.add_option("--frames", o.frames, "Stop after this many frames")
                            ->check(CLI::Range(std::int64_t{0}, RunOptions::kMaxFrames));
  // Giving both limits is a parse error and ends with status 2; giving neither is accepted and
  // leaves both optionals empty.
  seconds->excludes(frames);
  app.add_option("--frame-dt", o.frameDt, "Unscaled seconds per frame")
      ->check(CLI::Range(RunOptions::kMinFrameDt, RunOptions::kMaxFrameDt));
  app.add_option("--input", o.input, "Scripted input file {\"events\": [...]}")->check(CLI::ExistingFile);
  app.add_option("--preferences", o.preferences, "Preference store document copied into the data folder first")
      ->check(CLI::ExistingFile);
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
  app.add_option("--report", o.report, "Write the run report (JSON)");
  app.add_option("--audio-out", o.audioOut, "Write the run's sound");
  app.add_option("--data-dir", o.dataDir, "Persistent data folder (also SOFTCAR_DATA_DIR)");
  app.add_option("--content", o.content, "Content folder (also SOFTCAR_CONTENT_DIR)")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--gizmos", o.gizmos, "Draw the components' debug gizmos in every scene");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // `exit` prints the help text or the error message and returns the library's own code. Zero,
    // as after --help, is kept; every other code becomes 2 so that callers see one status for bad
    // arguments.
    const int code = app.exit(e);
    return code == 0 ? 0 : static_cast<int>(kExitBadArguments);
  }
  // The range checks let "nan" through (every comparison with it is false).
  if ((o.seconds && !std::isfinite(*o.seconds)) || (o.frameDt && !std::isfinite(*o.frameDt))) {
    std::cerr << "--seconds and --frame-dt take finite numbers\n";
    return kExitBadArguments;
  }

  if (o.dataDir.empty()) {
    // A variable set to an empty string counts as unset. The path then stays empty, which stands
    // for the default folder.
    if (const char* dir = std::getenv("SOFTCAR_DATA_DIR"); dir && *dir) o.dataDir = dir;
  }
  if (o.content.empty()) {
    const char* dir = std::getenv("SOFTCAR_CONTENT_DIR");
    // Unlike `dataDir`, this path is never left empty; the relative fallback depends on the
    // working directory.
    o.content = dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("content");
  }
  return o;
}

}  // namespace softcar
