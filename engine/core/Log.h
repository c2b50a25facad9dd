#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One line of the log as a sink receives it.
struct LogLine {
  LogLevel level;
  std::string text;
};

/// The process-wide log (a documented singleton): info, warning and error lines go to stderr and to
/// every attached sink. Counts of warnings and errors feed the run report.
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  /// Attaches a sink; returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);

  /// Whether lines also go to stderr (on by default; tests may silence it).
  static void SetEchoToStderr(bool echo);

  static std::size_t ErrorCount();
  static std::size_t WarningCount();
  static void ResetCounts();
};

/// Captures every log line written while it lives (tests assert on the captured lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  /// Number of captured lines of the level whose text contains `needle`.
  std::size_t Count(LogLevel level, std::string_view needle = {}) const;
  bool Contains(std::string_view needle) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int token_;
};

}  // namespace engine
