/*
 * Writes analytics events as JSON lines to a file in the application's data folder. Activate has
 * to succeed first: it checks the form of the key, reads the switch that makes reports fail, and
 * appends the activation line. After that ReportEvent turns a call into one line and hands it to
 * Append, which throws AnalyticsError when the line can't be stored. Activate turns that error
 * into a warning, while ReportEvent counts it and passes it on.
 */
#include "engine/services/Analytics.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/services/ServiceSettingsFile.h"

namespace engine {

namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The folder is asked for on each use and not kept here, so this module follows the path that
// ApplicationModule holds.
std::filesystem::path DataFolder(Runtime& runtime) {
  ApplicationModule& app = runtime.Module<ApplicationModule>();
  return app.info().PersistentDataPath();
}

}  // namespace

AnalyticsModule::AnalyticsModule(Runtime& runtime) : runtime_(runtime) {}

AnalyticsKeySetting AnalyticsModule::ReadKeySetting(const std::filesystem::path& contentRoot) {
  AnalyticsKeySetting setting;
  // A variable that is set wins even when its text is empty, because only a null pointer falls
  // through to the file.
  if (const char* fromEnv = std::getenv("SOFTCAR_ANALYTICS_KEY"); fromEnv != nullptr) {
    setting.apiKey = fromEnv;
    setting.source = "the environment variable SOFTCAR_ANALYTICS_KEY";
    return setting;
  }
  const std::filesystem::path file = contentRoot / "config" / "analytics.json";
  setting.source = "\"apiKey\" in " + file.string();
  std::string key;
  const bool ok = ReadServiceSettingsFile(file, [&key](std::string_view field, const nlohmann::json& value) {
    if (field != "apiKey" || !value.is_string()) return false;
    key = value.get<std::string>();
    return true;
  });
  // The key is collected in a local first, so a file the reader reports as bad leaves apiKey
  // empty, which IsUuidText then refuses.
  if (ok) setting.apiKey = key;
  return setting;
}

bool AnalyticsModule::IsUuidText(std::string_view key) {
  // 8 + 4 + 4 + 4 + 12 digits and four hyphens make 36 characters, which puts the hyphens at
  // indexes 8, 13, 18 and 23. Digits of either letter case pass.
  if (key.size() != 36) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? key[i] != '-' : !IsHex(key[i])) return false;
  }
  return true;
}

bool AnalyticsModule::Activate(const AnalyticsConfig& config) {
  // A repeated call returns before the key is looked at, so it succeeds with any key and keeps the
  // first option.
  if (activated_) return true;
  if (!IsUuidText(config.apiKey)) return false;
  const std::filesystem::path settings = DataFolder(runtime_) / "analytics.json";
  bool failReports = false;
  const bool ok = ReadServiceSettingsFile(settings, [&failReports](std::string_view field, const nlohmann::json& value) {
    if (field != "failReports" || !value.is_boolean()) return false;
    failReports = value.get<bool>();
    return true;
  });
  // The switch counts only when the whole file was read well; otherwise reports work normally.
  failReports_ = ok && failReports;
  activated_ = true;
  firstActivationCountsAsUpdate_ = config.firstActivationCountsAsUpdate;
  nlohmann::json line = {{"activated", true}};
  if (config.firstActivationCountsAsUpdate) line["firstActivationCountsAsUpdate"] = *config.firstActivationCountsAsUpdate;
  // The client is already active at this point, so an activation line that can't be written costs
  // a warning and not the activation.
  try {
    Append(line.dump());
  } catch (const AnalyticsError& error) {
    Log::Warning("Analytics stand-in: {}", error.what());
  }
  return true;
}

void AnalyticsModule::ReportEvent(std::string_view name) {
  // This test comes before the forced failure, so an inactive client always gives the "not
  // activated" message.
  if (!activated_) {
    ++failed_;
    throw AnalyticsError("the analytics service is not activated");
  }
  if (failReports_) {
    ++failed_;
    throw AnalyticsError("reports are set to fail (analytics.json \"failReports\")");
  }
  const nlohmann::json line = {{"event", std::string(name)}, {"t", runtime_.time().unscaledTime}};
  try {
    Append(line.dump());
  } catch (const AnalyticsError&) {
    ++failed_;
    throw;
  }
  // Reached only once the line is stored, so an event that ended in AnalyticsError counts in
  // failed_ and never here.
  ++reported_;
}

std::filesystem::path AnalyticsModule::eventsFile() const { return DataFolder(runtime_) / "analytics" / "events.jsonl"; }

void AnalyticsModule::Append(const std::string& line) {
  const std::filesystem::path file = eventsFile();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) throw AnalyticsError("cannot create " + file.parent_path().string() + ": " + ec.message());
  // O_NOFOLLOW makes the open fail when events.jsonl itself is a symbolic link, and O_CLOEXEC
  // keeps the descriptor out of programs started later.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) throw AnalyticsError("cannot open " + file.string() + ": " + std::strerror(errno));
  // The size before the write is the length to return to if the line goes in only partly. Anything
  // but a regular file is turned down before a byte is written.
  struct stat before {};
  const bool known = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  const std::string text = line + "\n";
  // One write of the whole line: O_APPEND places it at the end in one piece. A short write (a full
  // disk) is cut back, so the file holds whole lines only.
  const ssize_t written = known ? ::write(fd, text.data(), text.size()) : -1;
  // Saved at once, because ftruncate and close below may change errno.
  const int writeErrno = errno;
  if (written != static_cast<ssize_t>(text.size())) {
    // With a file of 100 bytes and 15 of 40 bytes written, the file is cut from 115 back to 100.
    if (known && written > 0) (void)::ftruncate(fd, before.st_size);
    ::close(fd);
    // A short write sets no errno, so it is reported as ENOSPC.
    throw AnalyticsError("cannot append to " + file.string() + ": " +
                         (known ? std::strerror(written < 0 ? writeErrno : ENOSPC) : "not a regular file"));
  }
  if (::close(fd) != 0) throw AnalyticsError("cannot close " + file.string() + ": " + std::strerror(errno));
}

}  // namespace engine
