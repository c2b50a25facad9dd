/*
 * Sends each log line to stderr and to the attached sinks, all through one process-wide state
 * created on first use. Writers and sink changes take the same mutex, while the error and warning
 * counts are atomics read without it. LogCapture is itself a sink that attaches on construction
 * and detaches on destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextToken = 1;
  bool echo = true;
  std::atomic<std::size_t> errors{0};
  std::atomic<std::size_t> warnings{0};
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Counted before the lock and whether or not echo is on, so a count can already include a line
  // that no sink has seen yet.
  if (level == LogLevel::Error) ++s.errors;
  if (level == LogLevel::Warning) ++s.warnings;
  const LogLine line{level, std::string(text)};
  // Sinks run under the lock, so lines from worker threads reach them one at a time; a sink must
  // not write to the log itself.
  std::lock_guard lock(s.mutex);
  if (s.echo) std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
  for (auto& [token, sink] : s.sinks) sink(line);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Tokens start at 1 and are handed out in increasing order, so a removed sink's token does not
  // match a later one.
  const int token = s.nextToken++;
  s.sinks.emplace_back(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetEchoToStderr(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

std::size_t Log::ErrorCount() { return State().errors; }
std::size_t Log::WarningCount() { return State().warnings; }
void Log::ResetCounts() {
  State().errors = 0;
  State().warnings = 0;
}

// lines_ is declared before token_, so it exists by the time the sink can write to it. The sink
// holds this, so the capture must stay at one address until the destructor detaches it.
LogCapture::LogCapture() : token_(Log::AddSink([this](const LogLine& line) { lines_.push_back(line); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(token_); }

std::size_t LogCapture::Count(LogLevel level, std::string_view needle) const {
  return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(needle) != std::string::npos;
  }));
}

bool LogCapture::Contains(std::string_view needle) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(needle) != std::string::npos; });
}

}  // namespace engine
