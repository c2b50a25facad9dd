#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/RuntimeModule.h"

namespace engine {

class Runtime;

/// What an activation hands the analytics client: the application's API key (UUID text) and the
/// option that counts the first activation as an update (left unset, the client's default).
struct AnalyticsConfig {
  std::string apiKey;
  std::optional<bool> firstActivationCountsAsUpdate;
};

/// A failure of the analytics client (not activated, the events file cannot be written, or
/// failures forced by the data folder's settings).
class AnalyticsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Where the API key comes from: `content/config/analytics.json` ("apiKey"), replaced by the
/// environment variable SOFTCAR_ANALYTICS_KEY when that is set. `source` names the setting (never
/// the value) for log lines.
struct AnalyticsKeySetting {
  std::string apiKey;
  std::string source;
};

/// The app analytics client of this machine: a local stand-in that reaches no network. Events go to
/// `<data>/analytics/events.jsonl`, one JSON line each, appended whole or not at all. The data
/// folder's `analytics.json` may hold `"failReports": true` (for tests: every report fails).
class AnalyticsModule final : public RuntimeModule {
 public:
  explicit AnalyticsModule(Runtime& runtime);

  static AnalyticsKeySetting ReadKeySetting(const std::filesystem::path& contentRoot);
  /// Whether `key` is UUID text: groups of 8, 4, 4, 4 and 12 hexadecimal digits joined by hyphens.
  static bool IsUuidText(std::string_view key);

  /// Activates the client once; refuses a key that is not UUID text. Appends the activation line
  /// {"activated": true, "firstActivationCountsAsUpdate": ...}. Returns whether it is active.
  bool Activate(const AnalyticsConfig& config);
  bool activated() const { return activated_; }
  /// The option the activation was given (unset when it was left out).
  std::optional<bool> firstActivationCountsAsUpdate() const { return firstActivationCountsAsUpdate_; }

  /// Reports the event `name`: appends {"event": name, "t": unscaled seconds}. Throws
  /// AnalyticsError when the client is not active or the line cannot be written.
  void ReportEvent(std::string_view name);
  int reportedEvents() const { return reported_; }
  int failedReports() const { return failed_; }

  std::filesystem::path eventsFile() const;

 private:
  void Append(const std::string& line);

  Runtime& runtime_;
  bool activated_ = false;
  bool failReports_ = false;
  std::optional<bool> firstActivationCountsAsUpdate_;
  int reported_ = 0;
  int failed_ = 0;
};

}  // namespace engine
