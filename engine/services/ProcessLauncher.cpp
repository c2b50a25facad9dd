#include "engine/services/ProcessLauncher.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Exit codes of the intermediate child.
constexpr int kStarted = 0;
constexpr int kForkFailed = 1;
constexpr int kExecFailed = 2;

[[noreturn]] void RunIntermediateChild(char* const argv[], const int pipe[2]) {
  const pid_t grandchild = ::fork();
  if (grandchild == 0) {
    ::close(pipe[0]);
    ::execvp(argv[0], argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t n = ::write(pipe[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(pipe[1]);
  if (grandchild < 0) ::_exit(kForkFailed);
  // The write end closes on a successful exec (close-on-exec), so end of file means "started".
  int error = 0;
  ssize_t n = 0;
  do {
    n = ::read(pipe[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  ::_exit(n == static_cast<ssize_t>(sizeof error) ? kExecFailed : kStarted);
}

}  // namespace

bool LaunchDetached(const std::string& program, const std::string& argument) {
  // Everything the children need is prepared before fork: between fork and exec only
  // async-signal-safe calls are made.
  std::string programCopy = program;
  std::string argumentCopy = argument;
  char* const argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    Log::Error("Cannot start \"{}\": {}", program, std::strerror(errno));
    return false;
  }
  // The intermediate child starts the program and exits, so the program is adopted by init and
  // never becomes a zombie of ours; it reports whether the program could be executed.
  const pid_t child = ::fork();
  if (child == 0) RunIntermediateChild(argv, pipe);
  const int forkError = errno;
  ::close(pipe[0]);
  ::close(pipe[1]);
  if (child < 0) {
    Log::Error("Cannot start \"{}\": {}", program, std::strerror(forkError));
    return false;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : kForkFailed;
  if (code == kStarted) return true;
  Log::Error("Cannot start \"{}\": {}", program,
             code == kExecFailed ? "not found or not executable" : "fork failed");
  return false;
}

}  // namespace engine
