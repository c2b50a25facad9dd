#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/content/FileSource.h"

struct zip;

namespace engine {

/// Limits that every bundle must keep; bundles come from outside (user mods).
struct BundleLimits {
  static constexpr std::uint64_t kMaxArchiveSize = 256ull * 1024 * 1024;
  static constexpr std::uint64_t kMaxEntries = 4096;
  static constexpr std::uint64_t kMaxEntrySize = 64ull * 1024 * 1024;
  static constexpr std::uint64_t kMaxTotalSize = 256ull * 1024 * 1024;
  /// Uncompressed / compressed, for entries above kRatioCheckSize (zip bombs).
  static constexpr std::uint64_t kMaxRatio = 200;
  static constexpr std::uint64_t kRatioCheckSize = 1024 * 1024;
  static constexpr std::uint64_t kMaxIndexSize = 1024 * 1024;
};

/// The files of a content bundle: a zip archive held in memory (libzip reads the structure, this
/// class checks it). Opening checks every entry: plain relative names without duplicates, stored or
/// deflated, not encrypted, within the size and ratio limits. Reading an entry checks that it
/// inflates to exactly its declared size. Nothing is ever written to disk.
class BundleArchive final : public FileSource {
 public:
  ~BundleArchive() override;
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  /// Null with `error` when the bytes are not an acceptable archive.
  static std::shared_ptr<BundleArchive> Open(std::string bytes, std::string name, std::string& error);

  bool Read(const std::string& path, std::string& bytes, std::string& error) const override;
  bool Exists(const std::string& path) const override { return entries_.count(path) != 0; }
  std::string Describe() const override { return name_; }

  const std::string& name() const { return name_; }
  std::size_t entryCount() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint64_t index;
    std::uint64_t size;
  };
  BundleArchive(std::string bytes, std::string name);
  bool Check(std::string& error);

  std::string bytes_;  // the archive; libzip reads it in place
  std::string name_;
  zip* archive_ = nullptr;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
