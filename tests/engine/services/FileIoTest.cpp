/*
 * Exercises ReadRegularFile and WriteOutputFile on real files in a temporary folder and on the
 * devices /dev/null and /dev/full. Both calls report failure through their result, so EXPECT_FALSE
 * marks a success. The read test walks a table of paths under a 100-byte limit, and the write test
 * checks what stands at each path afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/services/FileIo.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::file_io::ReadRegularFile;
using engine::file_io::WriteOutputFile;

TEST(FileIo, ReadRegularFileRefusesWhatIsNotASmallRegularFileWithoutBlocking) {
  testing_support::TempDir dir;
  std::ofstream(dir / "small.json") << "{}";
  // One byte over the limit of 100 passed below, so the smallest size that must be refused.
  std::ofstream(dir / "big.json") << std::string(101, 'x');
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // no writer: a blocking open would hang
  struct Case {
    fs::path file;
    std::errc error;  // {} for success
  };
  const Case cases[] = {
      {dir / "small.json", std::errc{}},
      {dir / "big.json", std::errc::file_too_large},
      {dir / "folder", std::errc::invalid_argument},
      {dir / "pipe", std::errc::invalid_argument},
      {"/dev/null", std::errc::invalid_argument},
      {dir / "none.json", std::errc::no_such_file_or_directory},
  };
  for (const Case& c : cases) {
    // Starts non-empty, so the last check shows that a failed read clears the text instead of
    // leaving the old value.
    std::string text = "stale";
    const std::error_code ec = ReadRegularFile(c.file, text, 100);
    EXPECT_TRUE(c.error == std::errc{} ? !ec : ec == c.error) << c.file << ": " << ec.message();
    EXPECT_EQ(text, ec ? "" : "{}") << c.file;
  }
}

TEST(FileIo, WriteOutputFileReplacesFilesButWritesDevicesInPlace) {
  testing_support::TempDir dir;
  EXPECT_FALSE(WriteOutputFile(dir / "new.json", "new"));
  std::ofstream(dir / "target.json") << "old";
  fs::create_symlink(dir / "target.json", dir / "link.json");
  // Replacing the path itself would turn the link into a regular file and leave "old" in the
  // target.
  EXPECT_FALSE(WriteOutputFile(dir / "link.json", "through the link"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.json")) << "the link stays a link";
  std::string text;
  ASSERT_FALSE(ReadRegularFile(dir / "target.json", text, 100));
  EXPECT_EQ(text, "through the link");

  EXPECT_FALSE(WriteOutputFile("/dev/null", "gone"));
  EXPECT_TRUE(fs::is_character_file("/dev/null")) << "a device is never replaced";
  // /dev/full opens normally and fails on writing, so the error has to be picked up after the
  // open.
  EXPECT_TRUE(WriteOutputFile("/dev/full", "no room") == std::errc::no_space_on_device);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // The missing parent folder is not created; the write fails instead.
  EXPECT_TRUE(WriteOutputFile(dir / "no-folder" / "r.json", "x"));
}

}  // namespace
