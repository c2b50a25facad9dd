#pragma once

#include <string>

namespace engine {

/// Starts `program` (searched on PATH) with one argument in a detached process: no shell, nothing
/// waited for beyond the start. False (with an error line) when no process could be started.
bool LaunchDetached(const std::string& program, const std::string& argument);

}  // namespace engine
