/*
 * Checks number formatting and parsing under cultures with different separators, and how a culture
 * is chosen from locale names and the environment. Most tests run the same values through an
 * English culture with a decimal point and a Russian one with a decimal comma. Formatting and
 * parsing are tested as a pair: the default text of a float must read back as the same float under
 * the culture that wrote it. Parsers return false on bad text and leave the output variable alone,
 * which the tests see through a preset value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Culture.h"
#include "tests/engine/services/ScopedEnv.h"

namespace engine {
namespace {

using testing_support::ScopedEnv;

// Shared by the tests below and constant. English uses a point and groups with a comma, Russian
// uses a comma and groups with a no-break space, German uses a comma and groups with a point.
const Culture kEn = Culture::FromLocaleName("en_US.UTF-8");
const Culture kRu = Culture::FromLocaleName("ru_RU.UTF-8");
const Culture kDe = Culture::FromLocaleName("de_DE");

TEST(Culture, SeparatorsFromLocaleNames) {
  struct Case {
    const char* locale;
    const char* name;
    const char* decimal;
  };
  // The region can matter as well as the language: German is written with a comma, but de_CH gives
  // a point. C, POSIX, blank and unknown names fall back to a culture with no name and a decimal
  // point.
  for (const Case& c :
       {Case{"ru_RU.UTF-8", "ru-RU", ","}, Case{"de_DE@euro", "de-DE", ","},
        Case{"en_US.UTF-8", "en-US", "."}, Case{"fr_FR", "fr-FR", ","}, Case{"tr-TR", "tr-TR", ","},
        Case{"de_CH", "de-CH", "."}, Case{"ja_JP", "ja-JP", "."}, Case{"C", "", "."}, Case{"POSIX", "", "."},
        Case{"", "", "."}, Case{"xx_YY", "", "."}}) {
    const Culture culture = Culture::FromLocaleName(c.locale);
    EXPECT_EQ(culture.Name(), c.name) << c.locale;
    EXPECT_EQ(culture.DecimalSeparator(), c.decimal) << c.locale;
  }
  EXPECT_EQ(Culture::Invariant().DecimalSeparator(), ".");
  EXPECT_EQ(Culture::Invariant().GroupSeparator(), ",");
  EXPECT_EQ(kDe.GroupSeparator(), ".");
  EXPECT_EQ(kRu.GroupSeparator(), "\u00A0");
}

TEST(Culture, CurrentComesFromTheNumericLocaleAndCanBeReplaced) {
  // The current culture is shared through static calls, so it is saved here and put back at the
  // end for the tests that follow.
  const Culture saved = Culture::Current();
  {
    // LC_ALL has to be cleared so that it cannot decide the result. LC_NUMERIC then wins over
    // LANG, which names English here.
    const ScopedEnv all("LC_ALL", std::nullopt);
    const ScopedEnv numeric("LC_NUMERIC", "de_DE.UTF-8");
    const ScopedEnv lang("LANG", "en_US.UTF-8");
    EXPECT_EQ(Culture::FromEnvironment(), kDe);
  }
  Culture::SetCurrent(kRu);
  EXPECT_EQ(Culture::Current().FormatFloat(0.5f), "0,5");
  Culture::SetCurrent(saved);
}

TEST(Culture, ShortestFloatTextReadsBackTheSameFloat) {
  struct Case {
    float value;
    const char* en;
    const char* ru;
  };
  // Uses the fewest digits that still identify the float, so 1.17549435e-38f becomes
  // 1.1754944E-38. Very small and very large values switch to an exponent of at least two digits:
  // 0.00001 stays plain, 1e-7 does not.
  const std::vector<Case> cases = {
      {0.1f, "0.1", "0,1"},
      {1e-7f, "1E-07", "1E-07"},
      {123456.79f, "123456.79", "123456,79"},
      {-2.1f, "-2.1", "-2,1"},
      {1.0f, "1", "1"},
      {0.0f, "0", "0"},
      {-0.0f, "-0", "-0"},
      {100000.0f, "100000", "100000"},
      {0.00001f, "0.00001", "0,00001"},
      {3.4028235e38f, "3.4028235E+38", "3,4028235E+38"},
      {1.17549435e-38f, "1.1754944E-38", "1,1754944E-38"},
      {16777216.0f, "16777216", "16777216"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kEn.FormatFloat(c.value), c.en);
    EXPECT_EQ(kRu.FormatFloat(c.value), c.ru);
    for (const Culture* culture : {&kEn, &kRu}) {
      // Starts at a value that is not in the table, so a parser that reports success without
      // writing is caught.
      float back = 42.0f;
      ASSERT_TRUE(culture->TryParseFloat(culture->FormatFloat(c.value), back)) << c.en;
      EXPECT_EQ(back, c.value) << c.en;
      // Needed because -0.0f == 0.0f is true; the comparison above would miss a lost sign.
      EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.en;
    }
  }
  // Every float of a wide sweep reads back exactly.
  for (float v = 1e-30f; v < 1e30f; v *= 1.37f) {
    // The factor 1.37 gives about 440 values over 60 powers of ten, with digits that do not repeat
    // in a simple pattern.
    float back = 0.0f;
    ASSERT_TRUE(kRu.TryParseFloat(kRu.FormatFloat(v), back));
    ASSERT_EQ(back, v) << kRu.FormatFloat(v);
  }
  EXPECT_EQ(kEn.FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(kEn.FormatFloat(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(Culture, FormatsTheGameUses) {
  struct Case {
    float value;
    const char* format;
    const char* en;
    const char* ru;
  };
  // F takes a digit count, two if none is given; N adds group separators; 0 forces a digit and #
  // prints one only where needed, so 0.5 with #.## has no leading zero. Rounding works on the
  // exact binary value, which F20 makes visible for 0.1f, and can carry: 9.999 becomes 10.00.
  const std::vector<Case> cases = {
      {12.345f, "F2", "12.35", "12,35"},  // 12.345f is a little above 12.345
      {0.125f, "F2", "0.13", "0,13"},     // an exact half rounds away from zero
      {-0.125f, "F2", "-0.13", "-0,13"},
      {2.5f, "0", "3", "3"},
      {-2.5f, "0", "-3", "-3"},
      {0.4f, "0", "0", "0"},
      {-0.4f, "0", "0", "0"},  // no "-0" for a value that rounds to zero
      {-0.001f, "F2", "0.00", "0,00"},
      {9.999f, "F2", "10.00", "10,00"},
      {1.5f, "F0", "2", "2"},
      {3.0f, "F1", "3.0", "3,0"},
      {3.14159f, "0.0", "3.1", "3,1"},
      {3.14159f, "0.00", "3.14", "3,14"},
      {0.5f, "0.##", "0.5", "0,5"},
      {2.0f, "0.##", "2", "2"},
      {0.5f, "#.##", ".5", ",5"},
      {1234567.0f, "N0", "1,234,567", "1\u00A0234\u00A0567"},
      {1234.5f, "N1", "1,234.5", "1\u00A0234,5"},
      {1234.5f, "#,##0.00", "1,234.50", "1\u00A0234,50"},
      {7.0f, "F", "7.00", "7,00"},
      {0.1f, "G", "0.1", "0,1"},
      {0.1f, "F20", "0.10000000149011611938", "0,10000000149011611938"},
      {std::numeric_limits<float>::quiet_NaN(), "F2", "NaN", "NaN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kEn.FormatFloat(c.value, c.format), c.en) << c.value << " " << c.format;
    EXPECT_EQ(kRu.FormatFloat(c.value, c.format), c.ru) << c.value << " " << c.format;
  }
}

TEST(Culture, IntegerTexts) {
  EXPECT_EQ(kRu.FormatInt(-1234567), "-1234567");
  // Groups appear only when the format asks for them; the plain text above has none even under a
  // culture that defines a separator.
  EXPECT_EQ(kRu.FormatInt(1234567, "N0"), "1\u00A0234\u00A0567");
  EXPECT_EQ(kEn.FormatInt(42, "D5"), "00042");
  EXPECT_EQ(kEn.FormatInt(-42, "F1"), "-42.0");
  // The magnitude of this value does not fit in a long long, so code that negates first and adds
  // the sign later would overflow.
  EXPECT_EQ(kEn.FormatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");

  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // Spaces around the number and a single sign are accepted. 2147483648 is one above the int range
  // and is refused, not wrapped. The lowest int is written as a subtraction because its digits
  // alone do not fit in an int literal.
  for (const Case& c : {Case{"42", true, 42}, Case{" -7 ", true, -7}, Case{"+3", true, 3},
                        Case{"2147483647", true, 2147483647}, Case{"-2147483648", true, -2147483647 - 1},
                        Case{"2147483648", false, 0}, Case{"", false, 0}, Case{"1.0", false, 0},
                        Case{"12a", false, 0}, Case{"+-1", false, 0}, Case{"0x10", false, 0}}) {
    int out = 99;
    EXPECT_EQ(kRu.TryParseInt(c.text, out), c.ok) << c.text;
    // On failure the output must still hold the preset 99.
    EXPECT_EQ(out, c.ok ? c.value : 99) << c.text;
  }
}

TEST(Culture, ParsingFollowsTheCultureAndRejectsGarbage) {
  struct Case {
    const char* text;
    bool enOk;
    float en;
    bool ruOk;
    float ru;
  };
  const std::vector<Case> cases = {
      {"0.5", true, 0.5f, false, 0},  // a point-culture text read under a comma culture is refused
      {"0,5", false, 0, true, 0.5f},  // and the other way round, rather than read as 5
      {"1", true, 1, true, 1},
      {" -2.5 ", true, -2.5f, false, 0},
      {"+1e3", true, 1000, true, 1000},
      {"1E-07", true, 1e-7f, true, 1e-7f},
      {".5", true, 0.5f, false, 0},
      {"1,000.5", false, 0, false, 0},  // no group separators
      {"", false, 0, false, 0},
      {"abc", false, 0, false, 0},
      {"1.2.3", false, 0, false, 0},
      {"1e", false, 0, false, 0},
      {"--1", false, 0, false, 0},
      {"0x1p3", false, 0, false, 0},
      {"inf", false, 0, false, 0},
      {"1e39", false, 0, false, 0},  // beyond float range
      {"Infinity", true, std::numeric_limits<float>::infinity(), true,
       std::numeric_limits<float>::infinity()},
  };
  for (const Case& c : cases) {
    // Both start at 99, so a refused text that changed the output anyway is noticed.
    float en = 99.0f, ru = 99.0f;
    EXPECT_EQ(kEn.TryParseFloat(c.text, en), c.enOk) << '"' << c.text << '"';
    EXPECT_EQ(kRu.TryParseFloat(c.text, ru), c.ruOk) << '"' << c.text << '"';
    EXPECT_EQ(en, c.enOk ? c.en : 99.0f) << c.text;
    EXPECT_EQ(ru, c.ruOk ? c.ru : 99.0f) << c.text;
  }
  float nan = 0.0f;
  // Tested apart from the table because NaN is not equal to itself and EXPECT_EQ would fail on it.
  EXPECT_TRUE(kRu.TryParseFloat("NaN", nan));
  EXPECT_TRUE(std::isnan(nan));
}

TEST(Culture, TextStoredUnderOneCultureReadUnderAnother) {
  // A colour text written under a comma culture, read back after the culture changed.
  const std::string stored = kRu.FormatFloat(0.2f) + ":" + kRu.FormatFloat(1.0f);
  EXPECT_EQ(stored, "0,2:1");
  float value = 0.0f;
  // The comma text is refused outright under a point culture, so a stored colour cannot silently
  // turn into a wrong number.
  EXPECT_FALSE(kEn.TryParseFloat("0,2", value));
  EXPECT_TRUE(kEn.TryParseFloat("1", value));  // whole numbers read the same everywhere
  EXPECT_EQ(value, 1.0f);
  // German shares the decimal comma, so text written under the Russian culture still reads as 0.2.
  EXPECT_TRUE(kDe.TryParseFloat("0,2", value));
  EXPECT_EQ(value, 0.2f);
}

TEST(Culture, UnsupportedFormatIsLoggedAndFallsBackToTheShortestText) {
  Log::SetEchoToStderr(false);
  LogCapture log;
  // An unknown letter, a pattern with extra text after it and an unknown integer format all give
  // the default text, with one error per call, three in total.
  EXPECT_EQ(kEn.FormatFloat(1.5f, "X9"), "1.5");
  EXPECT_EQ(kEn.FormatFloat(1.5f, "0.0 m"), "1.5");
  EXPECT_EQ(kEn.FormatInt(15, "Q"), "15");
  Log::SetEchoToStderr(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "Unsupported number format"), 3u);
}

}  // namespace
}  // namespace engine
