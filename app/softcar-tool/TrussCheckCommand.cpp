/*
 * Loads one truss file, writes it back to text in memory and compares the two, so a single run
 * tests both the loader and the writer. The subcommand's callback does the whole check while the
 * command line is still being parsed and hands its status to the caller through `exitCode`. The
 * counts go to standard output and problems to the log.
 */
#include "app/softcar-tool/TrussCheckCommand.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/FileIo.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/TrussFile.h"

namespace {

struct TrussCheckOptions {
  std::string file;
  std::string report;
};

int RunTrussCheck(const TrussCheckOptions& o) {
  std::string text;
  if (const std::error_code ec = engine::file_io::ReadFile(o.file, text)) {
    engine::Log::Error("{}: cannot read the truss file: {}", o.file, ec.message());
    return 1;
  }
  const std::shared_ptr<OvTruss> truss = ParseTruss(text, o.file);
  if (!truss) return 1;
  // Compares raw text, so one differing byte, even a trailing newline, makes this false. The
  // result is only reported: a file that loads but is not canonical still ends with status 0.
  const bool canonical = FormatTruss(*truss) == text;
  const nlohmann::json summary = {{"file", o.file},
                                  {"nodes", truss->nodeCount()},
                                  {"links", truss->linkCount()},
                                  {"faces", truss->faceCount()},
                                  {"nodeSets", truss->nodesSet.size()},
                                  {"linkSets", truss->linksSet.size()},
                                  {"faceSets", truss->facesSet.size()},
                                  {"canonical", canonical}};
  std::printf("%s: %d nodes, %d links, %d faces, %zu node sets, %zu link sets, %zu face sets; %s\n", o.file.c_str(),
              truss->nodeCount(), truss->linkCount(), truss->faceCount(), truss->nodesSet.size(),
              truss->linksSet.size(), truss->facesSet.size(),
              canonical ? "canonical (the truss writer reproduces it byte for byte)"
                        : "not canonical (the truss writer would write it differently)");
  if (!o.report.empty()) {
    if (const std::error_code ec = engine::file_io::WriteFileAtomic(o.report, summary.dump(2) + "\n")) {
      engine::Log::Error("{}: cannot write the report: {}", o.report, ec.message());
      return 1;
    }
  }
  return 0;
}

}  // namespace

void AddTrussCheckCommand(CLI::App& app, int& exitCode) {
  // The callback runs during parsing, after this function has returned. Its copy of the pointer
  // keeps the option targets alive until then; `exitCode` is captured by reference and must
  // outlive the parse.
  auto options = std::make_shared<TrussCheckOptions>();
  CLI::App* cmd = app.add_subcommand("truss-check", "Load a truss file as the game does and print its counts");
  cmd->add_option("file", options->file, "Truss file to check")->required();
  cmd->add_option("--report", options->report, "Also write the counts as JSON to this file");
  cmd->callback([options, &exitCode] { exitCode = RunTrussCheck(*options); });
}
