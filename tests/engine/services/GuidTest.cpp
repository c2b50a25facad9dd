/*
 * Checks the text form of Guid in both directions and the shape of generated values. Parsing
 * accepts upper or lower case, braces and a form without dashes, while ToString gives lower case
 * with dashes.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/services/Guid.h"

namespace engine {
namespace {

TEST(Guid, EmptyAndTextForm) {
  EXPECT_EQ(Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
  EXPECT_TRUE(Guid().IsEmpty());
  const std::optional<Guid> parsed = Guid::Parse("0123ABCD-4567-89ab-cdef-0123456789AB");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->ToString(), "0123abcd-4567-89ab-cdef-0123456789ab");
  EXPECT_EQ(Guid::Parse("{0123abcd-4567-89ab-cdef-0123456789ab}"), parsed);
  EXPECT_EQ(Guid::Parse("0123abcd456789abcdef0123456789ab"), parsed);
  // Each entry breaks one rule: length, separator, hex digit or unclosed brace. The last has the
  // right length of 36, but only because a leading space makes up for a missing digit.
  for (const char* bad : {"", "0123abcd-4567-89ab-cdef-0123456789a", "0123abcd-4567-89ab-cdef-0123456789abc",
                          "0123abcd+4567-89ab-cdef-0123456789ab", "0123abcg-4567-89ab-cdef-0123456789ab",
                          "{0123abcd-4567-89ab-cdef-0123456789ab", " 0123abcd-4567-89ab-cdef-0123456789a"}) {
    EXPECT_FALSE(Guid::Parse(bad)) << bad;
  }
}

TEST(Guid, NewGuidsAreRandomVersion4) {
  // Version 4 fixes the first digit of the third group to 4, and the variant bits 10 limit the
  // first digit of the fourth to 8, 9, a or b.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string text = Guid::NewGuid().ToString();
    ASSERT_TRUE(std::regex_match(text, form)) << text;
    seen.insert(text);
    EXPECT_EQ(Guid::Parse(text)->ToString(), text);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace engine
