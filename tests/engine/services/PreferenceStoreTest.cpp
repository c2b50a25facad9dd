/*
 * Checks PreferenceStore, a typed key-value store that loads a JSON file in its constructor and
 * writes it back only on Save. Most tests change one store, save it, then build a second store on
 * the same path to see what reached the disk. Files with unusable content are set aside under a
 * new name and the store starts empty, while files that cannot be read at all stay in place and
 * block saving. The log and the folder listing are checked too, so stray files or extra messages
 * fail a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>

#include <sys/stat.h>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Sorted because directory_iterator gives entries in no fixed order, and the tests compare whole
// lists.
std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Binary mode keeps the bytes exactly as given. The parent folder must already exist, since a
// stream does not create it and a failed open goes unnoticed here.
void WriteRaw(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEchoToStderr(false); }
  void TearDown() override { Log::SetEchoToStderr(true); }

  TempDir dir;
  // Built from dir, so it has to be declared after it. The "prefs" folder does not exist yet: Save
  // makes it, and tests that write the file by hand must create it first.
  fs::path file = dir / "prefs" / "preferences.json";
};

TEST_F(PreferenceStoreTest, RoundTripKeepsTypesAndValuesAcrossStores) {
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("Graph"));
    store.SetInt("Graph", 2);
    store.SetInt("Min", std::numeric_limits<int>::min());
    // 0.1f has no exact decimal or binary form and the check after the reload is exact, so the
    // file must hold enough digits to give back the same float.
    store.SetFloat("soundVolume", 0.1f);
    store.SetFloat("tiny", 1e-7f);
    store.SetFloat("big", 123456.79f);
    store.SetFloat("negative", -3.25f);
    // A float with no fraction is the case where the type could get lost: read as an int after the
    // reload it must give the default -1, not 2.
    store.SetFloat("whole", 2.0f);
    store.SetString("CurrentCarColor", "0.2:0.4:1");
    store.SetString("text", "Привет \"quoted\"\n");
    EXPECT_TRUE(store.Save());  // creates the missing folder
  }
  const PreferenceStore reloaded(file);
  EXPECT_EQ(reloaded.GetInt("Graph"), 2);
  EXPECT_EQ(reloaded.GetInt("Min"), std::numeric_limits<int>::min());
  EXPECT_EQ(reloaded.GetFloat("soundVolume"), 0.1f);
  EXPECT_EQ(reloaded.GetFloat("tiny"), 1e-7f);
  EXPECT_EQ(reloaded.GetFloat("big"), 123456.79f);
  EXPECT_EQ(reloaded.GetFloat("negative"), -3.25f);
  EXPECT_EQ(reloaded.GetFloat("whole"), 2.0f);
  EXPECT_EQ(reloaded.GetString("CurrentCarColor"), "0.2:0.4:1");
  EXPECT_EQ(reloaded.GetString("text"), "Привет \"quoted\"\n");

  // A float stays a float and an int an int: reading as another type gives the default.
  EXPECT_EQ(reloaded.GetInt("whole", -1), -1);
  // The other direction holds too: the int 2 is not converted to 2.0f.
  EXPECT_EQ(reloaded.GetFloat("Graph", -1.0f), -1.0f);
  EXPECT_EQ(reloaded.GetString("Graph", "none"), "none");
  EXPECT_EQ(reloaded.GetInt("CurrentCarColor", 5), 5);
  // Missing keys give the defaults.
  EXPECT_FALSE(reloaded.HasKey("BestTime"));
  // Without an explicit default a missing float reads as zero.
  EXPECT_EQ(reloaded.GetFloat("BestTime"), 0.0f);
  EXPECT_EQ(reloaded.GetInt("FPS", 1), 1);
  EXPECT_EQ(reloaded.GetString("CurrentCarColor2", "0:0:0"), "0:0:0");
}

TEST_F(PreferenceStoreTest, NothingIsWrittenBeforeSaveAndDeletesPersistOnSave) {
  PreferenceStore store(file);
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  EXPECT_FALSE(fs::exists(file));
  ASSERT_TRUE(store.Save());

  store.SetInt("a", 10);  // a later change, not saved
  store.DeleteKey("b");
  EXPECT_FALSE(store.HasKey("b"));
  {
    // A second store sees only the file, so it still finds a = 1 and the key b while the first
    // store holds a = 10 and no b.
    const PreferenceStore onDisk(file);
    EXPECT_EQ(onDisk.GetInt("a"), 1);
    EXPECT_TRUE(onDisk.HasKey("b"));
  }
  ASSERT_TRUE(store.Save());
  const PreferenceStore after(file);
  EXPECT_EQ(after.GetInt("a"), 10);
  EXPECT_FALSE(after.HasKey("b"));

  // Clears the values in memory; the file follows with the next Save, as with single changes.
  store.DeleteAll();
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(PreferenceStore(file).HasKey("a"));
}

TEST_F(PreferenceStoreTest, SetChangesTheTypeOfAKey) {
  PreferenceStore store(file);
  store.SetInt("Shadows", 1);
  store.SetString("Shadows", "on");
  // The string took the place of the int, so the int getter falls back to 7 instead of finding the
  // old 1.
  EXPECT_EQ(store.GetInt("Shadows", 7), 7);
  EXPECT_EQ(store.GetString("Shadows"), "on");
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsSurviveAReload) {
  {
    PreferenceStore store(file);
    // JSON numbers cannot express NaN or infinity, so these values need a form of their own in the
    // file. The loader must accept that form, or it would treat the file as broken and log a
    // warning.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    store.SetFloat("-inf", -std::numeric_limits<float>::infinity());
    ASSERT_TRUE(store.Save());
  }
  LogCapture log;
  const PreferenceStore reloaded(file);
  // NaN compares unequal to everything, itself included, so an equality check could not pass.
  EXPECT_TRUE(std::isnan(reloaded.GetFloat("nan")));
  EXPECT_EQ(reloaded.GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(reloaded.GetFloat("-inf"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, SaveIsAtomicAndLeavesNoTemporaryFile) {
  PreferenceStore store(file);
  store.SetString("k", "first");
  ASSERT_TRUE(store.Save());
  // The second save has an existing file to replace, which the first did not.
  store.SetString("k", "second");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(FolderEntries(file.parent_path()), std::vector<std::string>{"preferences.json"});
  EXPECT_EQ(PreferenceStore(file).GetString("k"), "second");
}

TEST_F(PreferenceStoreTest, FailedSaveIsLoggedAndLeavesNoTemporaryFile) {
  // The store has to be built while the path is still free. Built after the folder appears, it
  // would take the file for unreadable and refuse to save with a warning, never reaching the
  // rename.
  PreferenceStore store(file);
  store.SetInt("k", 2);
  // A folder appears where the file should be: the final rename fails.
  fs::create_directories(file / "keep");
  LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1u);
  // The only entry left is the folder that blocked the rename, so the temporary file was removed
  // after the failure.
  EXPECT_EQ(FolderEntries(file.parent_path()), std::vector<std::string>{"preferences.json"});
  EXPECT_TRUE(fs::is_directory(file / "keep"));
  EXPECT_EQ(store.GetInt("k"), 2);  // still in memory
}

TEST_F(PreferenceStoreTest, SaveFailsCleanlyWhenTheFolderCannotBeMade) {
  // A regular file stands where a parent folder is needed, so the save fails before there is a
  // place for a temporary file.
  const fs::path blocker = dir / "blocker";
  WriteRaw(blocker, "a file where the folder should be");
  PreferenceStore store(blocker / "preferences.json");
  store.SetInt("k", 1);
  LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(PreferenceStoreTest, UnusableFileIsSetAsideAndTheStoreStartsEmpty) {
  // One bad entry makes the whole file unusable. The value 4294967296 is 2^32, which would turn
  // into 0 if it were cut to 32 bits, so the range has to be checked before narrowing.
  const std::vector<std::string> broken = {
      "{not json",
      "",
      "[1, 2, 3]",
      R"({"Graph": 1})",                        // untyped entry
      R"({"Graph": {"int": 1, "float": 2}})",   // two types
      R"({"Graph": {"int": 1.5}})",             // an int that is not integral
      R"({"Graph": {"int": 4294967296}})",      // out of 32-bit range
      R"({"soundVolume": {"float": "loud"}})",  // a float that is not a number
      R"({"soundVolume": {"float": 1e300}})",   // out of float range
      R"({"CurrentCarColor": {"string": 5}})",  // a string that is not a string
      R"({"Graph": {"double": 1}})",            // an unknown type
  };
  for (const std::string& text : broken) {
    // Needed in every round, because the end of the loop removes the folder with all it holds.
    fs::create_directories(file.parent_path());
    WriteRaw(file, text);
    LogCapture log;
    const PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("Graph")) << text;
    // Exactly one line in total and one warning naming the file: setting a file aside is reported
    // once and is not an error.
    EXPECT_EQ(log.Lines().size(), 1u) << text;
    EXPECT_EQ(log.Count(LogLevel::Warning, file.string()), 1u) << text;
    // The original path is free again, so a later Save can write there without destroying the
    // broken file.
    EXPECT_FALSE(fs::exists(file)) << text;

    const std::vector<std::string> entries = FolderEntries(file.parent_path());
    ASSERT_EQ(entries.size(), 1u) << text;
    EXPECT_TRUE(entries[0].starts_with("preferences.json.corrupt-")) << entries[0];
    std::ifstream aside(file.parent_path() / entries[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);  // kept, byte for byte
    fs::remove_all(file.parent_path());
  }
}

TEST_F(PreferenceStoreTest, SettingAsideTwiceInOneSecondKeepsBothFiles) {
  fs::create_directories(file.parent_path());
  // The rounds run back to back, so a name made from the time in seconds alone would usually
  // repeat. Both files must remain, so the second may not overwrite the first.
  for (const char* text : {"first broken", "second broken"}) {
    WriteRaw(file, text);
    LogCapture log;
    const PreferenceStore store(file);
  }
  EXPECT_EQ(FolderEntries(file.parent_path()).size(), 2u);
}

TEST_F(PreferenceStoreTest, HandEditedFileWithPlainNumbersLoads) {
  fs::create_directories(file.parent_path());
  WriteRaw(file,
           R"({"Graph": {"int": 3}, "soundVolume": {"float": 1}, "SensitivitySetting": {"float": 0.1}})");
  LogCapture log;
  const PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("Graph"), 3);
  // A float entry may be written as the whole number 1. The reverse is refused: 1.5 in an int
  // entry makes the file unusable.
  EXPECT_EQ(store.GetFloat("soundVolume"), 1.0f);
  EXPECT_EQ(store.GetFloat("SensitivitySetting"), 0.1f);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Uses the same path layout as PreferenceStoreTest but leaves the stderr echo of the log on.
class PreferenceStoreReadFaults : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::filesystem::path file = dir / "prefs" / "preferences.json";
};

// Unreadable is handled differently from broken: the content is unknown, so the file is neither
// renamed nor replaced. The store still works in memory, but every Save on it returns false.
TEST_F(PreferenceStoreReadFaults, AFileThatCannotBeReadIsLeftUntouchedAndNeverSavedOver) {
  namespace fs = std::filesystem;
  fs::create_directories(file.parent_path());
  // Each kind of unreadable file: a FIFO (would block a plain read), a folder, a file over the cap.
  const std::vector<std::function<void()>> makers = {
      [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
      [&] { fs::create_directory(file); },
      [&] {
        // The text is well-formed JSON with a valid entry, so only its size can be the reason for
        // refusal. The string alone fills the cap and the text around it goes over.
        std::ofstream out(file, std::ios::binary);
        out << R"({"Graph": {"string": ")" << std::string(PreferenceStore::kMaxFileBytes, 'x') << "\"}}";
      },
  };
  for (std::size_t i = 0; i < makers.size(); ++i) {
    SCOPED_TRACE(i);
    makers[i]();
    // Looks at the entry itself without opening it, so it does not block on the FIFO.
    const auto typeBefore = fs::symlink_status(file).type();
    // Only a regular file has a meaningful size; asking for that of a folder can throw.
    const auto sizeBefore = typeBefore == fs::file_type::regular ? fs::file_size(file) : 0;
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(log.Count(LogLevel::Warning, "cannot be read"), 1u);
    store.SetInt("Graph", 2);
    EXPECT_EQ(store.GetInt("Graph"), 2);  // defaults and changes live in memory
    EXPECT_FALSE(store.Save());
    // Repeated on purpose: the second refusal must not log the "are not saved" warning again.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Warning, "are not saved"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(fs::symlink_status(file).type(), typeBefore);
    if (typeBefore == fs::file_type::regular) {
      EXPECT_EQ(fs::file_size(file), sizeBefore);
    }
    // One entry means that neither a temporary file nor a set-aside copy was made.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    // Frees the path for the next maker, which needs to create its own kind of entry there.
    fs::remove_all(file);
  }
}

TEST_F(PreferenceStoreReadFaults, TemporaryFilesOfAnInterruptedSaveAreRemovedAtTheNextStart) {
  namespace fs = std::filesystem;
  fs::create_directories(file.parent_path());
  {
    PreferenceStore store(file);
    store.SetInt("Graph", 3);
    ASSERT_TRUE(store.Save());
  }
  // Leftovers carry a leading dot, the name of the preference file and a .tmp- suffix. The
  // unrelated other.json has none of this and must survive.
  std::ofstream(file.parent_path() / ".preferences.json.tmp-4242-0") << "{\"half";
  std::ofstream(file.parent_path() / ".preferences.json.tmp-4242-1") << "";
  std::ofstream(file.parent_path() / "other.json") << "{}";
  // The constructor does the clean-up: no Save runs on this store before the folder is listed.
  const PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("Graph"), 3);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"other.json", "preferences.json"}));
}

}  // namespace
}  // namespace engine
