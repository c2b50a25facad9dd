#pragma once

namespace CLI {
class App;
}  // namespace CLI

/// Adds "truss-check FILE [--report FILE]": loads a truss file through the game's truss loader and
/// prints its counts and whether the truss writer reproduces the file byte for byte ("canonical").
/// `--report` also writes them as a JSON object (file, nodes, links, faces, nodeSets, linkSets,
/// faceSets, canonical). When the command is chosen, running it stores its exit status in
/// `exitCode`: 0 the file loads, 1 it does not (the loader's error line says why) or the report
/// could not be written.
void AddTrussCheckCommand(CLI::App& app, int& exitCode);
