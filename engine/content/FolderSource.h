#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/content/FileSource.h"

namespace engine {

/// The files below one folder on disk. A path that escapes the folder (through "..", an absolute
/// path or a symbolic link that points outside) is refused; files larger than `kMaxFileSize` are
/// refused too.
class FolderSource final : public FileSource {
 public:
  static constexpr std::uintmax_t kMaxFileSize = 256u * 1024u * 1024u;

  explicit FolderSource(std::filesystem::path root);

  bool Read(const std::string& path, std::string& bytes, std::string& error) const override;
  bool Exists(const std::string& path) const override;
  std::string Describe() const override { return root_.string(); }

  const std::filesystem::path& root() const { return root_; }
  /// The file on disk for a content path, or empty (with `error`) when the path is refused.
  std::filesystem::path Locate(const std::string& path, std::string& error) const;

 private:
  std::filesystem::path root_;       // as given
  std::filesystem::path canonical_;  // resolved, for the containment check
};

}  // namespace engine
