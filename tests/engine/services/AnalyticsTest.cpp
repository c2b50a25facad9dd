/*
 * Checks how the analytics client accepts a key, where the key setting comes from and what it
 * writes to its events file. Reporting works only after a successful Activate; before that it
 * throws. Activation and each report then append one JSON object per line, which the tests read
 * back and parse. Data folders are temporary, and files that alter the client's behaviour are put
 * there before the Runtime is built.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "tests/engine/services/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AnalyticsConfig;
using engine::AnalyticsError;
using engine::AnalyticsModule;

// Has the 8-4-4-4-12 form that IsUuidText accepts, so Activate takes it.
constexpr const char* kKey = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Parses line by line. A record cut short or split by a raw line break makes parse throw and fails
// the test; a file that cannot be opened gives an empty list.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(AnalyticsKey, OnlyHyphenatedUuidTextCounts) {
  struct Case {
    const char* key;
    bool uuid;
  };
  // Letter case does not matter, but hyphens and length do. In the entry with groups of 5 and 3
  // the text still has 36 characters, so checking the length alone would let it through.
  const Case cases[] = {
      {kKey, true},
      {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
      {"0f8fad5bd9cb469fa16570867728950e", false},
      {"{0f8fad5b-d9cb-469f-a165-70867728950e}", false},
      {"0f8fad5b-d9cb-469f-a165-70867728950", false},
      {"0f8fad5b-d9cb-469f-a165-70867728950g", false},
      {"0f8fad5b-d9cb-469fa-165-70867728950e", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AnalyticsModule::IsUuidText(c.key), c.uuid) << c.key;
}

TEST(AnalyticsKey, TheEnvironmentReplacesTheShippedSetting) {
  testing_support::TempDir content;
  std::filesystem::create_directories(content / "config");
  std::ofstream(content / "config/analytics.json") << R"({"apiKey": "from-file"})";
  {
    // Takes the variable out of play, so a value set on the developer's machine cannot win over
    // the file.
    testing_support::ScopedEnv unset("SOFTCAR_ANALYTICS_KEY", std::nullopt);
    const auto setting = AnalyticsModule::ReadKeySetting(content.path());
    // This text is not a UUID and still comes back: reading the setting does not validate it,
    // Activate does.
    EXPECT_EQ(setting.apiKey, "from-file");
    EXPECT_NE(setting.source.find("\"apiKey\""), std::string::npos);
  }
  testing_support::ScopedEnv set("SOFTCAR_ANALYTICS_KEY", std::string(kKey));
  const auto setting = AnalyticsModule::ReadKeySetting(content.path());
  EXPECT_EQ(setting.apiKey, kKey);
  // The source describes where the key came from and must not repeat the key itself.
  EXPECT_EQ(setting.source.find(kKey), std::string::npos);
}

TEST(AnalyticsClient, ActivationAndReportsAppendWholeEscapedLines) {
  testing_support::TempDir data;
  engine::Runtime rt{engine::RuntimeOptions{{}, data.path()}};
  auto& client = rt.Module<AnalyticsModule>();
  EXPECT_THROW(client.ReportEvent("early"), AnalyticsError);
  // A malformed key is reported by the return value, not by an exception, and leaves the client
  // inactive.
  EXPECT_FALSE(client.Activate(AnalyticsConfig{"not-a-key", false}));
  EXPECT_FALSE(client.activated());
  ASSERT_TRUE(client.Activate(AnalyticsConfig{kKey, false}));
  rt.Tick(0.5f);
  // The quotes and the line break test the escaping: written raw, the line break would split the
  // record in two.
  client.ReportEvent("ADS_car_opened Sedan \"Sport\"\n");
  const auto lines = Lines(client.eventsFile());
  // One line for the activation and one for the event. The early report and the refused key left
  // nothing behind.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"activated", true}, {"firstActivationCountsAsUpdate", false}}));
  EXPECT_EQ(lines[1]["event"], "ADS_car_opened Sedan \"Sport\"\n");
  // The time stamp is the 0.5 s ticked above, not the time of day.
  EXPECT_DOUBLE_EQ(lines[1]["t"].get<double>(), 0.5);
  EXPECT_EQ(client.reportedEvents(), 1);
  // The key reaches neither the file nor the client's state.
  std::stringstream text;
  // Searches the raw text, so the key would be found in whatever field it had been written to.
  text << std::ifstream(client.eventsFile()).rdbuf();
  EXPECT_EQ(text.str().find(kKey), std::string::npos);
}

TEST(AnalyticsClient, ReportsFailWhenToldToOrWhenTheFileCannotBeWritten) {
  {
    testing_support::TempDir data;
    std::ofstream(data / "analytics.json") << R"({"failReports": true})";
    engine::Runtime rt{engine::RuntimeOptions{{}, data.path()}};
    auto& client = rt.Module<AnalyticsModule>();
    // Activation still succeeds with failReports set; the failure shows up in the report that
    // follows.
    ASSERT_TRUE(client.Activate(AnalyticsConfig{kKey, false}));
    EXPECT_THROW(client.ReportEvent("x"), AnalyticsError);
    EXPECT_EQ(client.failedReports(), 1);
  }
  {
    testing_support::TempDir data;
    // A plain file takes the name the client needs for its folder, so the events file cannot be
    // created. Activation still returns true.
    std::ofstream(data / "analytics") << "a file where the folder should be";
    engine::Runtime rt{engine::RuntimeOptions{{}, data.path()}};
    auto& client = rt.Module<AnalyticsModule>();
    ASSERT_TRUE(client.Activate(AnalyticsConfig{kKey, false}));
    EXPECT_THROW(client.ReportEvent("x"), AnalyticsError);
    // An event counts as reported only once it has been written.
    EXPECT_EQ(client.reportedEvents(), 0);
  }
}

}  // namespace
