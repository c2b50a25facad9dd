// softcar: the game. See Runner for the run contract (flags, report, exit statuses).
#include <variant>

#include "app/softcar/RunOptions.h"
#include "app/softcar/Runner.h"

int main(int argc, char** argv) {
  auto parsed = softcar::ParseRunOptions(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  softcar::Runner runner(std::move(std::get<softcar::RunOptions>(parsed)));
  return runner.Run();
}
