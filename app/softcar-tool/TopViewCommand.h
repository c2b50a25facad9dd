#pragma once

namespace CLI {
class App;
}  // namespace CLI

/// Adds "top-view": draws the top-view truss sprite (`TrussVisualizer`) of truss files or of the
/// soft bodies of a car template into a PNG. Sets `exitCode` when it ran: 0 done, 1 an input could
/// not be read, nothing could be drawn or the PNG could not be written, 2 bad arguments.
void AddTopViewCommand(CLI::App& app, int& exitCode);
