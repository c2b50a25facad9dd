/*
 * Collects files and object names in memory and packs them with a JSON index into a zip archive.
 * AddFile checks entry paths, and AddObject goes through it before it names an entry.
 * WriteToMemory builds the archive in a libzip buffer source and reads the bytes back, and
 * WriteToFile puts those bytes on disk. Writing leaves the collected entries in place, so more can
 * be added and the bundle written again.
 */
#include "engine/content/ContentBundleWriter.h"

#include <zip.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/content/ContentBundle.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct SourceFree {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};
}  // namespace

bool ContentBundleWriter::AddFile(const std::string& entryPath, std::string bytes) {
  std::string why;
  if (!ContentPath::IsSafe(entryPath, &why)) {
    Log::Error("Bundle entry \"{}\" refused: {}", entryPath, why);
    return false;
  }
  // The index is added first and later entries overwrite by name, so a caller's file under this
  // name would replace it.
  if (entryPath == ContentBundle::kIndexFile) {
    Log::Error("Bundle entry \"{}\" refused: the index is written by the writer", entryPath);
    return false;
  }
  files_[entryPath] = std::move(bytes);
  return true;
}

bool ContentBundleWriter::AddObject(const std::string& objectName, const std::string& entryPath,
                                    std::string bytes) {
  if (objectName.empty()) {
    Log::Error("Bundle object names cannot be empty");
    return false;
  }
  // The name is recorded only after the file is accepted, so the index never points at a refused
  // path. Reusing an object name points it at the new entry; the earlier file stays in the bundle.
  if (!AddFile(entryPath, std::move(bytes))) return false;
  objects_[objectName] = entryPath;
  return true;
}

std::optional<std::string> ContentBundleWriter::WriteToMemory() const {
  nlohmann::json index{{"objects", nlohmann::json::object()}};
  for (const auto& [name, entry] : objects_) index["objects"][name] = entry;
  const std::string indexText = index.dump(2);

  zip_error_t zerr;
  zip_error_init(&zerr);
  std::unique_ptr<zip_source_t, SourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &zerr));
  // On success the archive takes over this reference to the source; on failure it stays with
  // `buffer`, whose deleter frees it.
  zip_t* archive = buffer ? zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zerr) : nullptr;
  if (!archive) {
    Log::Error("Could not create bundle archive: {}", zip_error_strerror(&zerr));
    zip_error_fini(&zerr);
    return std::nullopt;
  }
  zip_error_fini(&zerr);
  zip_source_keep(buffer.get());  // the archive frees its reference on close; we read the bytes after

  // libzip does not copy these bytes and reads them at zip_close, so indexText and files_ must
  // stay alive and unchanged until then. The archive owns the source once zip_file_add succeeds;
  // until then it has to be freed here.
  const auto add = [archive](const std::string& path, const std::string& bytes) {
    zip_source_t* s = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!s) return false;
    if (zip_file_add(archive, path.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      zip_source_free(s);
      return false;
    }
    return true;
  };
  bool ok = add(ContentBundle::kIndexFile, indexText);
  for (const auto& [path, bytes] : files_) ok = ok && add(path, bytes);
  // A failed add skips the close, and a failed close leaves the archive open, so both end in
  // zip_discard. The message is read first because the discard frees the archive.
  if (!ok || zip_close(archive) != 0) {
    Log::Error("Could not write bundle archive: {}", zip_strerror(archive));
    zip_discard(archive);
    return std::nullopt;
  }

  std::string out;
  if (zip_source_open(buffer.get()) != 0) return std::nullopt;
  zip_source_seek(buffer.get(), 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer.get());
  zip_source_seek(buffer.get(), 0, SEEK_SET);
  if (size > 0) {
    out.resize(static_cast<std::size_t>(size));
    if (zip_source_read(buffer.get(), out.data(), static_cast<zip_uint64_t>(size)) != size) out.clear();
  }
  zip_source_close(buffer.get());
  // The archive holds at least the index, so having no bytes here means the size or read step
  // failed.
  if (out.empty()) {
    Log::Error("Could not read back the bundle archive");
    return std::nullopt;
  }
  return out;
}

bool ContentBundleWriter::WriteToFile(const std::filesystem::path& file) const {
  const std::optional<std::string> bytes = WriteToMemory();
  if (!bytes) return false;
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, so buffered bytes are flushed first.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()))) {
      Log::Error("Could not write bundle \"{}\"", file.string());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // Logged before the cleanup, because remove overwrites ec.
    Log::Error("Could not write bundle \"{}\": {}", file.string(), ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
