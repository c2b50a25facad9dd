/*
 * Checks that a heading given while a type is being registered belongs to the one field or
 * property that follows it and is then used up.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace {

struct Headed : engine::Component {
  int a = 0, b = 0, c = 0;
  int Value() const { return c; }
  void SetValue(int v) { c = v; }
};

TEST(RegistryHeading, AHeadingGoesToTheNextFieldOnlyWhateverKindOfField) {
  engine::ComponentRegistry registry;
  registry.Register<Headed>("Headed")
      .Heading("First")
      .Field("a", &Headed::a)
      .Field("b", &Headed::b)
      .Heading("Second")
      .Property("c", &Headed::Value, &Headed::SetValue);
  const engine::TypeInfo* type = registry.Find("Headed");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->FindField("a")->heading, "First");
  // No Heading call stands between a and b, so b must not inherit "First".
  EXPECT_EQ(type->FindField("b")->heading, "");
  // c is a property with getter and setter, which shows that headings work beyond plain fields.
  EXPECT_EQ(type->FindField("c")->heading, "Second");
}

}  // namespace
