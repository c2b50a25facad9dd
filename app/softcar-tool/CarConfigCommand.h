#pragma once

namespace CLI {
class App;
}  // namespace CLI

/// Adds "car-config": one subcommand per operation of the car parts model (`CarPartSystem`) on a
/// configuration file, plus "show". Each loads --config (a missing file is an empty assembly),
/// runs the operation and, when it changed the assembly, saves the file again. Sets `exitCode`
/// when it ran: 0 done, 1 the file was refused or could not be written, 2 bad arguments.
void AddCarConfigCommand(CLI::App& app, int& exitCode);
