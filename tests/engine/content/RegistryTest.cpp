/*
 * Checks the registry's field access by name, without loading a scene. Values go in as JSON
 * through SetField, come back through GetField or Serialize, and are compared with both the JSON
 * and the C++ members. Refused values must leave the member alone and log one line that names the
 * field. Tests that involve asset files install the content module first and pass its asset cache
 * along.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/AssetCache.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using nlohmann::json;

/// JSON equality with a tolerance for numbers (Euler angles come back through quaternions).
bool NearlyEqual(const json& a, const json& b) {
  // Numbers are compared before the type check because an integer such as 3 may come back from a
  // float field as 3.0, which is another JSON type.
  if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-4;
  // Equal sizes keep the index b[i] in range below. They also make it enough to look up a's keys
  // in b: with the same number of keys, b cannot hold an extra one.
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!NearlyEqual(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      // The key is checked first because operator[] on a const json requires it to exist.
      if (!b.contains(it.key()) || !NearlyEqual(it.value(), b[it.key()])) return false;
    }
    return true;
  }
  return a == b;
}

using RegistryTest = ContentTest;

TEST_F(RegistryTest, EveryFieldKindReadsAndWritesBackItsEncoding) {
  Write("meshes/quad.obj", kQuadObj);
  Write("textures/p.png", MakePng(2, 2));
  engine::ContentModule& content = Install();
  GameObject& a = GameObject::Create("A");
  // Created under A so that the path "A/Child" in the cases below leads to it.
  GameObject& child = rt->world().CreateObject("Child", &a.transform());
  Probe& probe = a.AddComponent<Probe>();
  // The child carries two components besides its Transform, so a reference has to find the right
  // one by its name.
  child.AddComponent<Marker>();
  Probe& childProbe = child.AddComponent<Probe>();

  struct Case {
    const char* field;
    json value;
  };
  // Infinity is written as a text because JSON has no number for it. texture and sprite name the
  // same file on purpose, since a check further down compares the texture behind them.
  const Case cases[] = {
      {"flag", true},
      {"count", -42},
      {"ratio", 0.5},
      {"precise", 0.125},
      {"label", "hello"},
      {"mode", "Impulse"},
      {"v2", {1, 2}},
      {"v3", {1, 2, 3}},
      {"v4", {1, 2, 3, 4}},
      {"rot", {10, 90, 0}},
      {"color", {1, 0.5, 0.25, 1}},
      {"mask", {0, 3, 31}},
      {"curve", json::parse(R"({"keys": [[0, 0, 0, 0], [1, 2, "Infinity", 0.5]]})")},
      {"mesh", "meshes/quad.obj"},
      {"texture", "textures/p.png"},
      {"sprite", "textures/p.png"},
      {"other", json::parse(R"({"object": "A/Child", "component": "Test::Probe"})")},
      {"otherRef", json::parse(R"({"object": "A/Child", "component": "Test::Probe"})")},
      {"target", json::parse(R"({"object": "A/Child"})")},
      {"anchor", json::parse(R"({"object": "A/Child", "component": "Transform"})")},
      {"list", json::parse(R"([{"object": "A", "component": "Test::Probe"}, null])")},
      {"items",
       json::parse(
           R"([{"name": "a", "count": 2, "values": [1, 2]}, {"name": "b", "count": 0, "values": []}])")},
      {"meshes", {"meshes/quad.obj"}},
      {"speed", 3},
  };
  // The anchor case names the component "Transform", which the test types do not include, so it
  // has to be registered before the loop.
  registry.Register<engine::Transform>("Transform");
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The cases run in order on one probe and their values stay in place, which the checks after
    // the loop rely on.
    ASSERT_TRUE(registry.SetField(probe, c.field, c.value, &content.assets()));
    const std::optional<json> back = registry.GetField(probe, c.field, &content.assets());
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(NearlyEqual(*back, c.value)) << back->dump() << " vs " << c.value.dump();
  }
  EXPECT_EQ(log.Lines().size(), 0u);

  // The values landed in the C++ fields.
  EXPECT_EQ(probe.mode, Mode::Impulse);
  // [0, 3, 31] sets bits 0, 3 and 31: 1 + 8 + 2147483648 = 2147483657. The unsigned literals
  // matter, as bit 31 is the sign bit of a 32-bit int.
  EXPECT_EQ(probe.mask.value, (1u << 0) | (1u << 3) | (1u << 31));
  // The third number of a key is its incoming tangent, here the "Infinity" of the second key.
  EXPECT_TRUE(std::isinf(probe.curve.keys()[1].inTangent));
  EXPECT_EQ(probe.other, &childProbe);
  EXPECT_EQ(probe.otherRef.get(), &childProbe);
  EXPECT_EQ(probe.target, &child);
  EXPECT_EQ(probe.anchor, &child.transform());
  ASSERT_EQ(probe.list.size(), 2u);
  EXPECT_EQ(probe.list[0], &probe);
  // A null in the document keeps its place in the list as a null pointer, so the positions of
  // other entries do not shift.
  EXPECT_EQ(probe.list[1], nullptr);
  ASSERT_EQ(probe.items.size(), 2u);
  EXPECT_EQ(probe.items[0].values, (std::vector<float>{1, 2}));
  // Two fields that name the same path share one mesh object.
  EXPECT_EQ(probe.mesh, probe.meshes[0]);
  ASSERT_TRUE(probe.sprite);
  EXPECT_EQ(probe.sprite->texture(), probe.texture);
  EXPECT_FLOAT_EQ(probe.speed(), 3.0f);
  EXPECT_EQ(probe.speedSets, 1);  // written through the setter
}

TEST_F(RegistryTest, WrongValueGivesOneLineAndKeepsTheOldValue) {
  Install();
  GameObject& a = GameObject::Create("A");
  Probe& probe = a.AddComponent<Probe>();
  // Starts from 7 and not from the default, so a refused value that reset the field to 0 would be
  // noticed too.
  probe.ratio = 7.0f;
  probe.count = 7;

  struct Case {
    const char* field;
    json value;
    const char* message;
  };
  // Several cases sit next to a valid value: 1.5 is a number but not whole, 1e12 is whole but
  // beyond a 32-bit int, layer 40 is above 31, and 1 is not accepted as true. The path that climbs
  // out of the content folder is refused as a path and not reported as a file that was not found.
  const Case cases[] = {
      {"ratio", "fast", "ratio: expected a number"},
      {"count", 1.5, "count: expected an integer"},
      {"count", 1e12, "count: integer out of range"},
      {"flag", 1, "flag: expected true or false"},
      {"label", 3, "label: expected a text"},
      {"mode", "Sideways", "mode: expected one of: Force, Impulse, VelocityChange"},
      {"v3", {1, 2}, "v3: expected an array of 3 numbers"},
      {"color", "red", "color: expected a colour"},
      {"mask", {40}, "mask: expected a list of layer numbers 0..31"},
      {"curve", {1, 2}, "curve: expected a curve"},
      {"mesh", "meshes/none.obj", "mesh: \"meshes/none.obj\" not found"},
      {"mesh", "../outside.obj", "mesh: refused path \"../outside.obj\""},
      {"other", json::parse(R"({"object": "Nobody"})"), "other: no object \"Nobody\""},
      {"other", json::parse(R"({"object": "A", "component": "Test::Nope"})"),
       "unknown component type \"Test::Nope\""},
      {"other", json::parse(R"({"object": "A", "component": "Test::Marker"})"),
       "object \"A\" has no Test::Marker"},
      {"list", json::parse(R"([null, 5])"), "list[1]: expected a reference"},
      {"nosuchfield", 1, "Test::Probe has no field \"nosuchfield\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // A new capture for each case keeps the count at one line, whatever earlier cases logged.
    LogCapture log;
    // Finds the module that Install set up above, since its return value was not kept.
    EXPECT_FALSE(registry.SetField(probe, c.field, c.value, &engine::ContentModule::Find()->assets()));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.message), std::string::npos) << log.Lines()[0].text;
  }
  EXPECT_FLOAT_EQ(probe.ratio, 7.0f);
  EXPECT_EQ(probe.count, 7);
}

TEST_F(RegistryTest, BadFieldInsideARecordIsNamedByItsPathAndTheRestIsSet) {
  Install();
  Probe& probe = GameObject::Create("A").AddComponent<Probe>();
  LogCapture log;
  // Item has no asset fields, so no asset cache is passed. The return value is left unchecked
  // because the test is about the parts that were set.
  registry.SetField(probe, "items", json::parse(R"([{"name": "a"}, {"name": "b", "count": "many"}])"));
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("items[1].count: expected an integer"));
  ASSERT_EQ(probe.items.size(), 2u);
  // The second item stays in the list with its name, although its count was refused.
  EXPECT_EQ(probe.items[1].name, "b");
}

// Tools can reach the tables by registered name or by C++ type and need not know the component
// class.
TEST_F(RegistryTest, TablesAreOpenToToolsByName) {
  const engine::TypeInfo* type = registry.Find("Test::Probe");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->kind, engine::TypeKind::Component);
  // "stiffness" is not registered on Probe, so looking it up must not give the entry of a real
  // field.
  EXPECT_NE(type->FindField("stiffness"), type->FindField("ratio"));
  // Both ways of looking up lead to the same table, not to a copy.
  EXPECT_EQ(registry.Find(std::type_index(typeid(Probe))), type);
  ASSERT_NE(registry.FindEnum(std::type_index(typeid(Mode))), nullptr);

  Probe& probe = GameObject::Create("A").AddComponent<Probe>();
  probe.mode = Mode::VelocityChange;
  const json all = registry.Serialize(probe);
  EXPECT_EQ(all["type"], "Test::Probe");
  // Enum values are written by name, so the text does not depend on their numeric order.
  EXPECT_EQ(all["mode"], "VelocityChange");
  // An unset mesh is written as an explicit null. all is const, so operator[] relies on the key
  // being present.
  EXPECT_TRUE(all["mesh"].is_null());
}

}  // namespace
}  // namespace content_test
