/*
 * Claims a randomly named folder by creating it and deletes it with its owner; also resolves the
 * content folder.
 */
#include "tests/support/TempDir.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("softcar-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    // False means the folder already exists, so another name is drawn.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  // A failed removal is ignored, since an exception leaving the destructor would terminate the
  // program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ContentDir() {
  // A variable set to an empty value still wins over the fallback.
  if (const char* dir = std::getenv("SOFTCAR_CONTENT_DIR")) return dir;
  return std::filesystem::current_path() / "content";
}

}  // namespace testing_support
