/*
 * Checks the Files helpers for whole-text reading and writing, folder creation, folder listing and
 * path joining, on real entries in a temporary folder. Failures come back as false, nullopt or an
 * empty list, with an Error line in the log, which the tests read through a LogCapture. A capture
 * is made just before the calls under test, so its counts cover those calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Gives each test a fresh temporary folder and mutes the stderr echo of the log, since several
// tests fail on purpose. The echo is a global setting, so TearDown turns it back on for the tests
// that follow.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEchoToStderr(false); }
  void TearDown() override { Log::SetEchoToStderr(true); }
  TempDir dir;
};

TEST_F(FilesTest, WholeTextFilesRoundTripAndReplaceAtomically) {
  const fs::path file = dir / "config.json";
  EXPECT_FALSE(Files::Exists(file));
  ASSERT_TRUE(Files::WriteAllText(file, "first"));
  // The explicit length of 14 keeps the NUL and what follows it; without it the string would end
  // after "second".
  ASSERT_TRUE(Files::WriteAllText(file, std::string("second\0binary\n", 14)));
  EXPECT_TRUE(Files::Exists(file));
  EXPECT_EQ(Files::ReadAllText(file), std::string("second\0binary\n", 14));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);  // no temp left
  // An empty file is a valid result: it reads as an empty string, distinct from the nullopt of a
  // failed read.
  ASSERT_TRUE(Files::WriteAllText(file, ""));
  EXPECT_EQ(Files::ReadAllText(file), "");
}

TEST_F(FilesTest, FailuresAreLoggedNotThrown) {
  LogCapture log;
  EXPECT_EQ(Files::ReadAllText(dir / "missing.txt"), std::nullopt);
  EXPECT_EQ(Files::ReadAllText(dir.path()), std::nullopt);  // a folder is not a text file
  EXPECT_FALSE(Files::WriteAllText(dir / "no" / "such" / "folder.txt", "x"));
  EXPECT_FALSE(Files::Exists(dir.path()));
  EXPECT_TRUE(Files::GetDirectories(dir / "missing").empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "missing.txt"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error, "folder.txt"), 1u);
  // The closing quote is part of the match: it ends the logged path, so the line about missing.txt
  // is not counted here.
  EXPECT_EQ(log.Count(LogLevel::Error, "missing\""), 1u);
  // The three lines matched above plus one for reading the folder as text; Exists answers false
  // for a folder without logging.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST_F(FilesTest, CreateDirectoryMakesParentsAndRefusesAFileInTheWay) {
  const fs::path deep = dir / "Mods" / "a" / "b";
  EXPECT_FALSE(Files::DirectoryExists(deep));
  EXPECT_TRUE(Files::CreateDirectory(deep));
  EXPECT_TRUE(Files::DirectoryExists(deep));
  EXPECT_TRUE(Files::CreateDirectory(deep));  // already there

  std::ofstream(dir / "plain") << "x";
  LogCapture log;
  // Unlike the existing folder above, a regular file at the path is a failure and stays as it was.
  EXPECT_FALSE(Files::CreateDirectory(dir / "plain"));
  EXPECT_FALSE(Files::DirectoryExists(dir / "plain"));
  EXPECT_EQ(log.Count(LogLevel::Error, "plain"), 1u);
}

TEST_F(FilesTest, GetDirectoriesListsRealSubfoldersOnly) {
  const fs::path root = dir / "Mods";
  for (const char* name : {"zeta", "Alpha", "beta map"}) fs::create_directories(root / name);
  fs::create_directories(root / "beta map" / "nested");  // not a direct subfolder
  std::ofstream(root / "folder.d") << "a file named like a folder";
  std::ofstream(root / "mod.xml") << "<mod/>";
  fs::create_directory_symlink(root, root / "loop");  // points back at its own parent
  fs::create_directory_symlink(root / "zeta", root / "link");
  fs::create_symlink(root / "self", root / "self");  // a link to itself
  fs::create_symlink(root / "gone", root / "dangling");

  LogCapture log;
  const std::vector<fs::path> found = Files::GetDirectories(root);
  // The folders were made as zeta, Alpha, beta map, so the expected order is sorted by name and
  // not by creation. Links to folders are left out as well, which keeps the loop from being
  // followed.
  EXPECT_EQ(found, (std::vector<fs::path>{root / "Alpha", root / "beta map", root / "zeta"}));
  // The broken and self-referring links are skipped silently; they are not errors.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FilesTest, PathCombineJoinsWithTheSeparator) {
  EXPECT_EQ(Files::PathCombine("/data", "Mods"), fs::path("/data/Mods"));
  EXPECT_EQ(Files::PathCombine("/data/", "Mods"), fs::path("/data/Mods"));
  EXPECT_EQ(Files::PathCombine("rel", "mod.xml"), fs::path("rel/mod.xml"));
  // An absolute second part replaces the first, as with the / operator of std::filesystem::path.
  EXPECT_EQ(Files::PathCombine("/data", "/abs"), fs::path("/abs"));
}

}  // namespace
}  // namespace engine
