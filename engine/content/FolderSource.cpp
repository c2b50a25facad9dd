/*
 * Reads content files from one folder on disk and keeps every lookup inside it. The constructor
 * resolves the root once. Read and Exists both go through Locate, which checks the path text first
 * and then the resolved location, so neither touches a file that Locate refused. An empty path
 * from Locate means refusal, with the reason in `error`.
 */
#include "engine/content/FolderSource.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include "engine/content/ContentPath.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
/// True when `path` lies inside `root` (both canonical).
bool IsInside(const fs::path& root, const fs::path& path) {
  // Compares whole path components, not characters: for root /data/content, the path
  // /data/content2/a.png fails at "content2", although a plain string prefix test would accept it.
  // The root itself counts as inside.
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (p == path.end() || *r != *p) return false;
  }
  return true;
}
}  // namespace

FolderSource::FolderSource(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  // An empty root means the working directory. If resolving fails, canonical_ stays empty and
  // Locate refuses every path.
  canonical_ = fs::weakly_canonical(root_.empty() ? fs::path(".") : root_, ec);
  if (ec) canonical_.clear();
}

fs::path FolderSource::Locate(const std::string& path, std::string& error) const {
  std::string why;
  if (!ContentPath::IsSafe(path, &why)) {
    error = fmt::format("refused path \"{}\": {}", path, why);
    return {};
  }
  if (canonical_.empty()) {
    error = fmt::format("content folder \"{}\" is not readable", root_.string());
    return {};
  }
  std::error_code ec;
  // Resolves symbolic links along the way, so a link that leads out of the folder is caught here.
  const fs::path resolved = fs::weakly_canonical(canonical_ / path, ec);
  if (ec || !IsInside(canonical_, resolved)) {
    error = fmt::format("refused path \"{}\": it leads outside the content folder", path);
    return {};
  }
  return resolved;
}

bool FolderSource::Read(const std::string& path, std::string& bytes, std::string& error) const {
  const fs::path file = Locate(path, error);
  if (file.empty()) return false;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    error = fmt::format("\"{}\" not found", path);
    return false;
  }
  const std::uintmax_t size = fs::file_size(file, ec);
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (ec || size > kMaxFileSize) {
    error = fmt::format("\"{}\" is larger than {} bytes", path, kMaxFileSize);
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  bytes.assign(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    error = fmt::format("\"{}\" could not be read", path);
    return false;
  }
  return true;
}

bool FolderSource::Exists(const std::string& path) const {
  std::string error;
  const fs::path file = Locate(path, error);
  std::error_code ec;
  return !file.empty() && fs::is_regular_file(file, ec);
}

}  // namespace engine
