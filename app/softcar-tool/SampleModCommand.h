#pragma once

#include <string>

namespace CLI {
class App;
}  // namespace CLI

/// The options of `softcar-tool make-sample-mod`.
struct SampleModOptions {
  std::string out;
  std::string name = "Sample Ramp";
};

/// Adds the "make-sample-mod" subcommand: writes a map mod folder (descriptor and one content
/// bundle per platform folder) holding a small ground with a ramp, a preview and a reflection image.
void AddSampleModCommand(CLI::App& app, SampleModOptions& options);

/// Writes the mod; 0 when done, 1 when a file could not be written (logged).
int RunSampleMod(const SampleModOptions& options);
