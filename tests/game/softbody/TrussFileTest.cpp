/*
 * Checks that a truss survives being written to JSON and read back, and that a damaged document
 * yields one precise error line and no asset. Most tests start from one tetrahedron whose text
 * comes from FormatTruss; they compare the loaded arrays with the original or alter the JSON
 * first. The table of broken documents relies on the sizes of that tetrahedron: 4 nodes, 6 links
 * and 4 faces. The remaining tests cover file access and the name used in messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/softbody/TrussFile.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

/// A tetrahedron with every array filled with distinct values, including floats with no short
/// decimal form, so a round trip shows any loss.
std::shared_ptr<OvTruss> Tetrahedron() {
  auto t = engine::CreateInstance<OvTruss>();
  t->SetNodeCount(4);
  // Node 2 is only 1e-7 away from node 0, which makes face 0 a sliver. The tests that expect an
  // empty log need it to pass without a warning, so take care when changing these positions.
  t->nodePosition = {{0, 0, 0}, {1.0f / 3.0f, 0, 0}, {0, 1e-7f, 0}, {-0.1f, 0.2f, 12345.678f}};
  t->nodeMass = {1.5f, 2.0f, 0.1f, 7.0f};
  // A set with neither name text nor indices is valid and has to survive the round trip.
  t->nodesSet = {{"WheelFL", {0, 3}}, {"", {}}, {"Roof", {2}}};
  t->SetLinkCount(6);
  t->linkNodes = {0, 1, 0, 2, 0, 3, 1, 2, 1, 3, 2, 3};
  for (int i = 0; i < 6; ++i) {
    const float f = static_cast<float>(i);
    t->linkLength[i] = 0.5f + f / 7.0f;
    t->linkStiffness[i] = 25.0f + f;
    // Falls from 3 to 0.5 over the six links, so it never turns negative, which the loader would
    // refuse.
    t->linkDamping[i] = 3.0f - 0.5f * f;
    t->linkElastic[i] = 0.03f * f;
    t->linkBreaking[i] = 1e4f + f;
    t->linkStretching[i] = 0.2f / (f + 1.0f);
    // Runs from 0 to -5, as flags may be negative, unlike node indices.
    t->linkFlags[i] = -i;
  }
  // The indices are out of order on purpose of comparison: a loader that sorted them would fail
  // the equality check.
  t->linksSet = {{"Body", {5, 0}}};
  t->SetFaceCount(4);
  t->faceNodes = {0, 1, 2, 0, 3, 1, 1, 3, 2, 0, 2, 3};
  t->faceFlags = {1, 2, 3, 4};
  t->faceMatter = {0, -5, 7, 0};
  t->faceEnvelope = {0.1f, 0.2f, 0.3f, 0.4f};
  t->facesSet = {{"Glass", {3}}};
  return t;
}

// Compares floats exactly, without a tolerance, since the written text must give back the same
// values. The name is left out because it comes from the file and not from the arrays.
void ExpectSameArrays(const OvTruss& a, const OvTruss& b) {
  EXPECT_EQ(a.nodePosition, b.nodePosition);
  EXPECT_EQ(a.nodeMass, b.nodeMass);
  EXPECT_EQ(a.nodesSet, b.nodesSet);
  EXPECT_EQ(a.linkNodes, b.linkNodes);
  EXPECT_EQ(a.linkLength, b.linkLength);
  EXPECT_EQ(a.linkStiffness, b.linkStiffness);
  EXPECT_EQ(a.linkDamping, b.linkDamping);
  EXPECT_EQ(a.linkElastic, b.linkElastic);
  EXPECT_EQ(a.linkBreaking, b.linkBreaking);
  EXPECT_EQ(a.linkStretching, b.linkStretching);
  EXPECT_EQ(a.linkFlags, b.linkFlags);
  EXPECT_EQ(a.linksSet, b.linksSet);
  EXPECT_EQ(a.faceNodes, b.faceNodes);
  EXPECT_EQ(a.faceFlags, b.faceFlags);
  EXPECT_EQ(a.faceMatter, b.faceMatter);
  EXPECT_EQ(a.faceEnvelope, b.faceEnvelope);
  EXPECT_EQ(a.facesSet, b.facesSet);
}

TEST(TrussFile, SaveThenLoadGivesTheSameTruss) {
  const testing_support::TempDir dir;
  const auto original = Tetrahedron();
  const auto file = dir / "trusses" / "tetra.truss.json";  // the folder does not exist yet
  // Saving has to create the missing folder itself.
  ASSERT_TRUE(SaveTrussFile(*original, file));

  engine::LogCapture log;
  const auto loaded = LoadTrussFile(file);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(log.Lines().empty());
  // No display name is passed here, so the name is derived from the path: "tetra.truss.json"
  // becomes "tetra".
  EXPECT_EQ(loaded->name(), "tetra");
  ExpectSameArrays(*original, *loaded);
}

TEST(TrussFile, WritesNumbersInTheirShortestForm) {
  const std::string text = FormatTruss(*Tetrahedron());
  // This is the faceEnvelope array. Widening 0.1f to double and printing that in full would give
  // 0.10000000149..., which the second search rules out.
  EXPECT_NE(text.find("0.1, 0.2, 0.3, 0.4"), std::string::npos) << text;
  EXPECT_EQ(text.find("0.10000000"), std::string::npos);
}

TEST(TrussFile, MissingToolArraysBecomeZerosOfTheRightLength) {
  // The keys removed here are optional. A document without "version" loads, whereas one with
  // version 2 is refused.
  json doc = json::parse(FormatTruss(*Tetrahedron()));
  for (const char* key : {"linkBreaking", "linkStretching", "linkFlags", "faceFlags", "faceMatter",
                          "faceEnvelope", "nodesSet", "linksSet", "facesSet", "version"}) {
    doc.erase(key);
  }
  engine::LogCapture log;
  const auto t = ParseTruss(doc.dump(), "trusses/lean.truss.json");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(t->name(), "lean");
  // Missing per-link arrays are filled to 6 entries and per-face arrays to 4, so code that indexes
  // them by link or face stays in range. Missing sets stay empty instead.
  EXPECT_EQ(t->linkBreaking, std::vector<float>(6, 0.0f));
  EXPECT_EQ(t->linkStretching, std::vector<float>(6, 0.0f));
  EXPECT_EQ(t->linkFlags, std::vector<int>(6, 0));
  EXPECT_EQ(t->faceFlags, std::vector<int>(4, 0));
  EXPECT_EQ(t->faceMatter, std::vector<int>(4, 0));
  EXPECT_EQ(t->faceEnvelope, std::vector<float>(4, 0.0f));
  EXPECT_TRUE(t->nodesSet.empty());
  EXPECT_TRUE(t->linksSet.empty());
  EXPECT_TRUE(t->facesSet.empty());
}

// A single damage to the document and the exact message it must cause.
struct BrokenDocument {
  const char* what;
  std::function<void(json&)> breakIt;  // applied to the tetrahedron's document
  const char* fault;                   // expected in the error line after "<file>: "
};

// The per-face arrays go as well, because four entries for zero faces would be a fault of their
// own. The "Glass" set stays and still names face 3, which is the fault this case is after.
void RemoveFaces(json& d) {
  d["faceNodes"] = json::array();
  for (const char* key : {"faceFlags", "faceMatter", "faceEnvelope"}) d.erase(key);
}

// Several entries also fix the order of the checks. Removing linkNodes[11] leaves 11 entries,
// which no longer match six links, yet the odd count is what must be reported; likewise 13 face
// nodes are reported as not a multiple of 3. Valid indices end at 3 for nodes, 5 for links and 3
// for faces, so 4, 6 and -2 in the sets lie just outside.
const BrokenDocument kBroken[] = {
    {"not an object",
     [](json& d) {
       d = json::array({1, 2});
     },
     "the document is not a JSON object"},
    {"other version", [](json& d) { d["version"] = 2; }, "unsupported version 2 (expected 1)"},
    {"missing required array", [](json& d) { d.erase("linkDamping"); }, "missing array \"linkDamping\""},
    {"array of wrong kind", [](json& d) { d["linkNodes"] = "0 1"; }, "\"linkNodes\" is not an array"},
    {"position not a triple",
     [](json& d) {
       // Two numbers in braces become a JSON array, so this entry is a list of the wrong length
       // and not of the wrong type.
       d["nodePosition"][1] = {1, 2};
     },
     "nodePosition[1] is not an [x, y, z] list"},
    {"text for a number", [](json& d) { d["nodeMass"][2] = "heavy"; }, "nodeMass[2] is not a number"},
    // Numbers beyond single precision are refused by the parser, so a loaded truss is always finite.
    {"float overflow in mass", [](json& d) { d["nodeMass"][0] = 1e39; },
     "not valid JSON: number overflow parsing '1e+39'"},
    {"float overflow in position", [](json& d) { d["nodePosition"][3][1] = -1e300; },
     "not valid JSON: number overflow parsing '-1e+300'"},
    {"fraction for an index", [](json& d) { d["linkNodes"][0] = 1.5; }, "linkNodes[0] is not an integer"},
    {"index beyond 32 bits", [](json& d) { d["faceNodes"][4] = 3000000000u; },
     "faceNodes[4] = 3000000000 does not fit a 32-bit integer"},
    {"mass count differs", [](json& d) { d["nodeMass"].erase(3); },
     "nodeMass has 3 entries, nodePosition has 4"},
    {"too few nodes",
     [](json& d) {
       // The masses shrink along with the positions, otherwise the differing counts would be the
       // fault. The links still name nodes 2 and 3, so the minimum has to be checked before the
       // index ranges.
       d["nodePosition"] = {{0, 0, 0}, {1, 0, 0}};
       d["nodeMass"] = {1, 1};
     },
     "a truss needs at least 3 nodes, this one has 2"},
    {"no nodes at all",
     [](json& d) {
       // Empty braces would not give an empty array here, so json::array() is spelled out.
       d["nodePosition"] = json::array();
       d["nodeMass"] = json::array();
     },
     "a truss needs at least 3 nodes, this one has 0"},
    {"odd link nodes", [](json& d) { d["linkNodes"].erase(11); },
     "linkNodes has an odd number of entries (11)"},
    {"short per-link array", [](json& d) { d["linkStiffness"].erase(0); },
     "linkStiffness has 5 entries, expected 6 (one per link)"},
    {"short optional per-link array", [](json& d) { d["linkFlags"].push_back(0); },
     "linkFlags has 7 entries, expected 6 (one per link)"},
    {"face nodes not in threes", [](json& d) { d["faceNodes"].push_back(0); },
     "faceNodes has 13 entries, not a multiple of 3"},
    {"short per-face array", [](json& d) { d["faceEnvelope"].erase(1); },
     "faceEnvelope has 3 entries, expected 4 (one per face)"},
    {"link node out of range", [](json& d) { d["linkNodes"][7] = 120; },
     "linkNodes[7] = 120 is outside 0..3"},
    {"negative face node", [](json& d) { d["faceNodes"][2] = -1; }, "faceNodes[2] = -1 is outside 0..3"},
    {"node set out of range", [](json& d) { d["nodesSet"][0]["indices"][1] = 4; },
     "nodesSet[0] \"WheelFL\" indices[1] = 4 is outside 0..3"},
    {"link set out of range", [](json& d) { d["linksSet"][0]["indices"][0] = 6; },
     "linksSet[0] \"Body\" indices[0] = 6 is outside 0..5"},
    {"face set out of range", [](json& d) { d["facesSet"][0]["indices"][0] = -2; },
     "facesSet[0] \"Glass\" indices[0] = -2 is outside 0..3"},
    {"face set with no faces", RemoveFaces,
     "facesSet[0] \"Glass\" indices[0] = 3 names a face, but there are none"},
    {"set without a name", [](json& d) { d["nodesSet"][1].erase("name"); },
     "nodesSet[1] has no \"name\" text"},
    {"set without indices", [](json& d) { d["linksSet"][0]["indices"] = 5; },
     "linksSet[0] has no \"indices\" array"},
    {"set not an object", [](json& d) { d["facesSet"][0] = 3; }, "facesSet[0] is not an object"},
    {"set index not an integer", [](json& d) { d["nodesSet"][2]["indices"][0] = "2"; },
     "nodesSet[2].indices[0] is not an integer"},
};

TEST(TrussFile, EachBrokenDocumentGivesOneErrorLineAndNoAsset) {
  const std::string good = FormatTruss(*Tetrahedron());
  for (const BrokenDocument& c : kBroken) {
    SCOPED_TRACE(c.what);
    // Parsed anew for each case, so that one case's damage does not carry over into the next.
    json doc = json::parse(good);
    c.breakIt(doc);
    engine::LogCapture log;
    EXPECT_EQ(ParseTruss(doc.dump(), "trusses/bad.truss.json"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, std::string("trusses/bad.truss.json: ") + c.fault);
  }
}

TEST(TrussFile, TextThatIsNotJsonGivesOneErrorLine) {
  engine::LogCapture log;
  // The text breaks off inside an array, so the JSON parser itself fails before any truss check
  // can run.
  EXPECT_EQ(ParseTruss("{ \"nodePosition\": [", "trusses/cut.truss.json"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  // rfind with position 0 tests for a prefix; the rest of the line is the JSON library's own
  // wording and is left open.
  EXPECT_EQ(log.Lines()[0].text.rfind("trusses/cut.truss.json: not valid JSON: ", 0), 0u)
      << log.Lines()[0].text;
}

TEST(TrussFile, MissingFileIsNamedByTheGivenName) {
  const testing_support::TempDir dir;
  engine::LogCapture log;
  // The display name differs from the real path, so the message shows which of the two is used.
  EXPECT_EQ(LoadTrussFile(dir / "nowhere.truss.json", "trusses/nowhere.truss.json"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "trusses/nowhere.truss.json: cannot open the truss file");
}

TEST(TrussFile, LoadErrorsNameTheFileAsPassedWithoutADisplayName) {
  const testing_support::TempDir dir;
  const auto file = dir / "broken.truss.json";
  // An empty list is valid JSON, so the error concerns the document's shape and not its syntax.
  std::ofstream(file) << "[]";
  engine::LogCapture log;
  EXPECT_EQ(LoadTrussFile(file), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  // Without a display name the full path appears, written with forward slashes.
  EXPECT_EQ(log.Lines()[0].text, file.generic_string() + ": the document is not a JSON object");
}

TEST(TrussFile, SaveIntoAnUnwritablePlaceFailsWithAnErrorLine) {
  const testing_support::TempDir dir;
  // A plain file stands where the folder would have to be, so neither creating the folder nor
  // opening the target can succeed, whatever rights the user has.
  std::ofstream(dir / "plain-file") << "x";
  engine::LogCapture log;
  EXPECT_FALSE(SaveTrussFile(*Tetrahedron(), dir / "plain-file" / "t.truss.json"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot write the truss file"), 1u);
}

}  // namespace
