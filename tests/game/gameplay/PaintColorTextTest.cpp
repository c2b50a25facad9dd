/*
 * Checks that a paint colour's text form, three numbers separated by colons, is written and read
 * with the decimal separator of the current culture. The culture is state of the whole process, so
 * the fixture restores it on teardown and both tests call Use before they convert anything. One
 * test sends colours through ColorToHex and back through HexToColor, the other feeds in text that
 * does not give three numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/services/Culture.h"
#include "game/gameplay/UI_GameManager.h"

namespace {

using engine::Color;
using engine::Culture;

/// Runs each test under a chosen culture and puts the process's culture back afterwards.
class PaintColorTextTest : public ::testing::Test {
 protected:
  void TearDown() override { Culture::SetCurrent(saved_); }
  static void Use(const char* locale) { Culture::SetCurrent(Culture::FromLocaleName(locale)); }

 private:
  // Captured while the fixture is constructed, before a test body can call Use, so it holds the
  // culture that was in force beforehand.
  Culture saved_ = Culture::Current();
};

void ExpectColor(const Color& c, float r, float g, float b) {
  EXPECT_FLOAT_EQ(c.r, r);
  EXPECT_FLOAT_EQ(c.g, g);
  EXPECT_FLOAT_EQ(c.b, b);
  EXPECT_EQ(c.a, 1.0f);
}

TEST_F(PaintColorTextTest, ColourTextFollowsTheCurrentCultureBothWays) {
  struct Case {
    Color colour;
    const char* point;
    const char* comma;
  };
  const Case cases[] = {
      {{0.2f, 0.4f, 1.0f, 0.5f}, "0.2:0.4:1", "0,2:0,4:1"},
      {{1.0f, 0.5f, 0.0f, 1.0f}, "1:0.5:0", "1:0,5:0"},
      {{0.123456f, 0.0f, 0.75f, 0.0f}, "0.123456:0:0.75", "0,123456:0:0,75"},
  };
  for (const char* locale : {"en_US.UTF-8", "ru_RU.UTF-8"}) {
    Use(locale);
    const bool comma = Culture::Current().DecimalSeparator() == ",";
    // Ends the test if the locale did not bring its own separator. Without this, a failed switch
    // to Russian would leave comma false and pass the point cases a second time.
    ASSERT_EQ(comma, std::string(locale) == "ru_RU.UTF-8");
    for (const Case& c : cases) {
      const std::string text = UI_GameManager::ColorToHex(c.colour);
      EXPECT_EQ(text, comma ? c.comma : c.point) << locale;
      // Alpha is not stored: it reads back as 1.
      ExpectColor(UI_GameManager::HexToColor(text), c.colour.r, c.colour.g, c.colour.b);
    }
    ExpectColor(UI_GameManager::HexToColor("0:0:0"), 0, 0, 0);
    // A fourth field is ignored: the trailing 7 changes neither the three channels nor the alpha
    // of 1.
    ExpectColor(UI_GameManager::HexToColor(comma ? "1:0,5:0:7" : "1:0.5:0:7"), 1, 0.5f, 0);
  }
}

TEST_F(PaintColorTextTest, TextWithoutThreeNumbersGivesOpaqueBlackAndAWarning) {
  Use("ru_RU.UTF-8");
  // With the comma culture active, "1:0.5:0" fails on its point, "1:0,5" has only two fields, and
  // "1::0" and "1:0,5:" have an empty one.
  const char* broken[] = {"1:0.5:0", "1:0,5", "", "red:green:blue", "1::0", "1:0,5:"};
  for (const char* text : broken) {
    // A new capture for each text, so the expected count of 1 belongs to this text alone.
    engine::LogCapture log;
    const Color c = UI_GameManager::HexToColor(text);
    EXPECT_EQ(c, Color::black) << '"' << text << '"';
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Paint colour"), 1u) << '"' << text << '"';
  }
  Use("en_US.UTF-8");
  engine::LogCapture log;
  // The mirror case: the comma that ru_RU requires is refused under en_US.
  EXPECT_EQ(UI_GameManager::HexToColor("1:0,5:0"), Color::black);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
