/*
 * Keeps a zip archive in memory and hands out its entries by path, after testing the archive once
 * up front. Open builds the object and runs Check, which lets libzip parse the buffer and fills a
 * map from path to entry number and declared size. A failed test drops the half-built object, and
 * the caller gets null with the reason. Read finds entries through that map alone and inflates
 * them into a buffer sized by the figure Check accepted.
 */
#include "engine/content/BundleArchive.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>

#include "engine/content/ContentPath.h"

namespace engine {

BundleArchive::BundleArchive(std::string bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {}

// This body runs before the members are destroyed, so the handle closes while bytes_, which libzip
// points into, is still alive. archive_ is null if Check stopped before the open succeeded.
BundleArchive::~BundleArchive() {
  if (archive_) zip_discard(archive_);
}

std::shared_ptr<BundleArchive> BundleArchive::Open(std::string bytes, std::string name, std::string& error) {
  if (bytes.size() > BundleLimits::kMaxArchiveSize) {
    error = fmt::format("the archive is larger than {} bytes", BundleLimits::kMaxArchiveSize);
    return nullptr;
  }
  // The bytes must sit in the object before Check runs, because the zip source keeps a pointer to
  // the member's buffer. bytes_ must not change afterwards.
  std::shared_ptr<BundleArchive> archive(new BundleArchive(std::move(bytes), std::move(name)));
  if (!archive->Check(error)) return nullptr;
  return archive;
}

bool BundleArchive::Check(std::string& error) {
  zip_error_t zerr;
  zip_error_init(&zerr);
  zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &zerr);
  if (!source) {
    error = fmt::format("not a readable archive ({})", zip_error_strerror(&zerr));
    zip_error_fini(&zerr);
    return false;
  }
  // On success the archive takes over the source, so discarding archive_ later releases both.
  archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
  if (!archive_) {
    error = fmt::format("not a valid zip archive ({})", zip_error_strerror(&zerr));
    zip_source_free(source);  // still ours when the open failed
    zip_error_fini(&zerr);
    return false;
  }
  zip_error_fini(&zerr);

  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > BundleLimits::kMaxEntries) {
    error = fmt::format("the archive holds more than {} entries", BundleLimits::kMaxEntries);
    return false;
  }
  std::uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // The valid bits tell which fields libzip filled in; the tests below need the name and both
    // sizes.
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE) || !st.name) {
      error = fmt::format("entry {} cannot be read", i);
      return false;
    }
    std::string entryName = st.name;
    // A trailing slash marks a folder. It is cut off before the name test, so "maps/" is tested as
    // "maps". Folders are not put in entries_, so Exists is false for them.
    const bool isFolder = !entryName.empty() && entryName.back() == '/';
    if (isFolder) entryName.pop_back();
    std::string why;
    if (!ContentPath::IsSafe(entryName, &why)) {
      error = fmt::format("entry \"{}\" has a refused name: {}", st.name, why);
      return false;
    }
    if (isFolder) continue;
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      error = fmt::format("entry \"{}\" is encrypted", entryName);
      return false;
    }
    if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE &&
        st.comp_method != ZIP_CM_DEFLATE) {
      error = fmt::format("entry \"{}\" uses an unsupported compression method", entryName);
      return false;
    }
    if (st.size > BundleLimits::kMaxEntrySize) {
      error = fmt::format("entry \"{}\" declares {} bytes, more than {}", entryName, st.size,
                          BundleLimits::kMaxEntrySize);
      return false;
    }
    // The division drops the remainder: 2097152 bytes from 10434 give 200 and pass, from 10000
    // give 209 and are refused. The max avoids dividing by a compressed size of 0.
    if (st.size > BundleLimits::kRatioCheckSize &&
        st.size / std::max<std::uint64_t>(st.comp_size, 1) > BundleLimits::kMaxRatio) {
      error = fmt::format("entry \"{}\" is compressed more than {}:1", entryName, BundleLimits::kMaxRatio);
      return false;
    }
    // Testing after each addition keeps the sum far from overflow: four entries of 64 MiB just
    // fit, one more byte fails.
    total += st.size;
    if (total > BundleLimits::kMaxTotalSize) {
      error = fmt::format("the entries hold more than {} bytes in all", BundleLimits::kMaxTotalSize);
      return false;
    }
    if (!entries_.emplace(entryName, Entry{static_cast<std::uint64_t>(i), st.size}).second) {
      error = fmt::format("entry \"{}\" appears twice", entryName);
      return false;
    }
  }
  return true;
}

bool BundleArchive::Read(const std::string& path, std::string& bytes, std::string& error) const {
  const auto it = entries_.find(path);
  if (it == entries_.end()) {
    error = fmt::format("\"{}\" not found in bundle {}", path, name_);
    return false;
  }
  zip_file_t* file = zip_fopen_index(archive_, it->second.index, 0);
  if (!file) {
    error = fmt::format("\"{}\" cannot be opened in bundle {}: {}", path, name_, zip_strerror(archive_));
    return false;
  }
  const std::uint64_t size = it->second.size;
  // For a declared size of 10 the buffer has 11 bytes: a longer stream ends with got at 11, a
  // shorter one below 10, and both fail the comparison.
  std::string out(static_cast<std::size_t>(size) + 1, '\0');  // one spare byte tells a longer stream
  std::uint64_t got = 0;
  bool ok = true;
  while (got < out.size()) {
    const zip_int64_t n = zip_fread(file, out.data() + got, out.size() - got);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    got += static_cast<std::uint64_t>(n);
  }
  if (ok && got != size) ok = false;
  if (!ok) {
    error =
        fmt::format("\"{}\" in bundle {} is damaged (it does not inflate to its declared size)", path, name_);
    zip_fclose(file);
    return false;
  }
  if (zip_fclose(file) != 0) {
    error = fmt::format("\"{}\" in bundle {} is damaged", path, name_);
    return false;
  }
  // Removes the spare byte. The caller's string is assigned only after this, so a failed Read
  // leaves it unchanged.
  out.resize(static_cast<std::size_t>(size));
  bytes = std::move(out);
  return true;
}

}  // namespace engine
