/*
 * Wraps the error-code functions and std::filesystem for callers that want a plain result and a
 * log line. The non-throwing overloads are used throughout, and the error code is turned into a
 * message here.
 */
#include "engine/services/Files.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/FileIo.h"

namespace engine {

namespace fs = std::filesystem;

bool Files::Exists(const fs::path& file) {
  std::error_code ec;
  // An error while looking, such as a denied folder, counts as not existing and is not logged.
  return fs::is_regular_file(file, ec);
}

std::optional<std::string> Files::ReadAllText(const fs::path& file) {
  std::string text;
  if (const std::error_code ec = file_io::ReadFile(file, text)) {
    Log::Error("Cannot read \"{}\": {}", file.string(), ec.message());
    return std::nullopt;
  }
  return text;
}

bool Files::WriteAllText(const fs::path& file, std::string_view text) {
  if (const std::error_code ec = file_io::WriteFileAtomic(file, text)) {
    Log::Error("Cannot write \"{}\": {}", file.string(), ec.message());
    return false;
  }
  return true;
}

bool Files::DirectoryExists(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

bool Files::CreateDirectory(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::error_code statusError;
  // The outcome is judged by what is there now, not by the call's return value, which is also
  // false when the folder already existed.
  if (fs::is_directory(folder, statusError)) return true;
  Log::Error("Cannot create the folder \"{}\": {}", folder.string(),
             ec ? ec.message() : "a file of that name is in the way");
  return false;
}

std::vector<fs::path> Files::GetDirectories(const fs::path& folder) {
  std::vector<fs::path> result;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec so that one entry whose type cannot be read is skipped without ending the
    // listing.
    std::error_code statusError;
    // symlink_status: a link is never followed, so a loop cannot be entered.
    if (fs::is_directory(it->symlink_status(statusError)) && !statusError) result.push_back(it->path());
  }
  // A listing that broke off midway is dropped whole, so a caller never takes a partial list for a
  // full one.
  if (ec) {
    Log::Error("Cannot list the folder \"{}\": {}", folder.string(), ec.message());
    return {};
  }
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(result.begin(), result.end());
  return result;
}

fs::path Files::PathCombine(const fs::path& a, const fs::path& b) {
  return a / b;
}

}  // namespace engine
