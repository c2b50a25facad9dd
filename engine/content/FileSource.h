#pragma once

#include <string>

namespace engine {

/// Where the files of a content tree come from: the content folder on disk or a bundle archive in
/// memory. Paths are content paths (see ContentPath); a source refuses anything else.
class FileSource {
 public:
  virtual ~FileSource() = default;

  /// The whole file; false with `error` set ("not found", refused path, too large, unreadable).
  virtual bool Read(const std::string& path, std::string& bytes, std::string& error) const = 0;
  virtual bool Exists(const std::string& path) const = 0;
  /// For log lines: the folder or bundle it reads.
  virtual std::string Describe() const = 0;
};

}  // namespace engine
