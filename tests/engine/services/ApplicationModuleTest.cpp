/*
 * Checks that preferences survive from one Runtime to the next through a file in the data folder,
 * and that a damaged file does not block start-up. PlayerPrefs is reached through static calls, so
 * a Runtime must be alive around them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "tests/support/TempDir.h"

namespace {

TEST(PlayerPrefs, SavedValuesReachTheNextRuntimeAndUnsavedOnesDoNot) {
  testing_support::TempDir dir;
  {
    // This runtime ends with the block, before the second opens the same folder. MapID is gone
    // afterwards, so shutting down does not save by itself.
    engine::Runtime rt{engine::RuntimeOptions{.dataFolder = dir.path()}};
    EXPECT_EQ(engine::Application::persistentDataPath(), dir.path());
    engine::PlayerPrefs::SetInt("CurrentCarItem", 2);
    engine::PlayerPrefs::SetString("CurrentCarColor", "1:0.5:0");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::SetInt("MapID", 7);  // never saved
  }
  engine::Runtime rt{engine::RuntimeOptions{.dataFolder = dir.path()}};
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentCarItem"), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetString("CurrentCarColor", "0:0:0"), "1:0.5:0");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("MapID"));
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("soundVolume", 1.0f), 1.0f);
}

TEST(PlayerPrefs, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
  testing_support::TempDir dir;
  // Written before the Runtime exists, so the store meets the damaged text when it loads.
  std::ofstream(dir / "preferences.json") << "{ not json";
  engine::LogCapture log;
  engine::Runtime rt{engine::RuntimeOptions{.dataFolder = dir.path()}};
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("anything"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "preferences.json"), 1u);
  engine::PlayerPrefs::SetInt("x", 1);
  EXPECT_TRUE(engine::PlayerPrefs::Save());
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2);  // the new store and the corrupt one kept aside
}

}  // namespace
