#pragma once

namespace CLI {
class App;
}  // namespace CLI

/// Adds "basic-frame --out FILE [--name NAME]": builds the truss editor's basic car frame (16 nodes,
/// 28 links) on an empty truss and writes it as a truss file. When the command is chosen, running it
/// stores its exit status in `exitCode`: 0 done, 1 the file could not be written.
void AddBasicFrameCommand(CLI::App& app, int& exitCode);
