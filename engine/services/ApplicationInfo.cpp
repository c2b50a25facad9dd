/*
 * Finds the player's data folder, and checks and opens web addresses. ResolvePersistentDataPath
 * only picks a path, while PreparePersistentDataPath also creates it. OpenURL passes an address on
 * only after IsOpenableUrl accepts it, to the handler if one is set and otherwise to a separate
 * process.
 */
#include "engine/services/ApplicationInfo.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/Ascii.h"
#include "engine/services/ProcessLauncher.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Falls back to the user database when HOME is unset or empty. An empty path means that neither
// source names a home.
fs::path HomeFolder() {
  if (const char* home = NonEmptyEnv("HOME")) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) {
    return entry->pw_dir;
  }
  return {};
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (ascii::Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

ApplicationInfo::ApplicationInfo(fs::path persistentDataPath)
    : persistentDataPath_(std::move(persistentDataPath)), systemLanguage_(DetectSystemLanguage()) {}

bool ApplicationInfo::IsOpenableUrl(std::string_view url) {
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  const std::string_view rest = url.substr(schemeLength);
  if (rest.empty() || rest.front() == '/') return false;  // no host
  for (const char c : url) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be -61 and fail the test below; as
    // unsigned it is 195 and passes.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool ApplicationInfo::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Refused to open \"{}\": only http and https addresses are opened", url);
    return false;
  }
  const std::string text(url);
  // Recorded before the address is handed on, so the list also holds addresses whose launch
  // failed.
  openedUrls_.push_back(text);
  if (urlHandler_) {
    urlHandler_(text);
    return true;
  }
  return LaunchDetached("xdg-open", text);
}

fs::path ApplicationInfo::ResolvePersistentDataPath(const fs::path& overridePath) {
  if (!overridePath.empty()) return overridePath;
  if (const char* dir = NonEmptyEnv("SOFTCAR_DATA_DIR")) return dir;
  // A relative XDG_DATA_HOME is skipped and the search goes on to the home folder.
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "softcar";
  }
  const fs::path home = HomeFolder();
  if (home.empty()) return fs::path(".softcar");  // no home at all: next to the working folder
  return home / ".local" / "share" / "softcar";
}

std::optional<fs::path> ApplicationInfo::PreparePersistentDataPath(const fs::path& overridePath) {
  const fs::path folder = ResolvePersistentDataPath(overridePath);
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::error_code statusError;
  // The result rests on whether a directory is there afterwards, not on ec, which only supplies
  // the message.
  if (!fs::is_directory(folder, statusError)) {
    Log::Error("Cannot create the persistent data folder \"{}\": {}", folder.string(),
               ec ? ec.message() : "a file of that name is in the way");
    return std::nullopt;
  }
  return folder;
}

}  // namespace engine
