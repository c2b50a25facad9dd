#pragma once

#include <filesystem>

namespace testing_support {

/// A fresh empty folder under the system temp folder, removed with everything in it at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

 private:
  std::filesystem::path path_;
};

/// The shipped content folder (SOFTCAR_CONTENT_DIR, else ./content).
std::filesystem::path ContentDir();

}  // namespace testing_support
