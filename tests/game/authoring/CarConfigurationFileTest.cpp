/*
 * Checks how a CarPartSystem writes its parts, connectors and connections to a JSON file and reads
 * them back. The fixture creates temporary content and data folders, starts a runtime over them
 * and saves two small trusses; Assemble then fills the system with awkward values. Tests save,
 * load into the same or a second component, and compare bits, bytes and object identity. The
 * failure tests also check that a refused save leaves the old file alone and a refused or missing
 * load leaves the assembled car alone.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/authoring/CarPartSystem.h"
#include "game/authoring/TrussLibrary.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/TrussFile.h"
#include "tests/support/TempDir.h"

namespace {

using ConnectorType = CarConnector::ConnectorType;
namespace fs = std::filesystem;

// Binary mode keeps line endings as they are on disk, which the byte comparisons rely on. A file
// that cannot be opened reads as an empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// text is on disk before the caller loads it.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Comparing bits is stricter than comparing floats: -0.0f == 0.0f holds, yet their bits differ. It
// also lets a NaN match itself.
std::uint32_t Bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

/// A component over a content folder holding two small trusses ("trusses/a.truss.json" with sets
/// "WheelFL" {0, 1} and "Door" {2}, "trusses/b.truss.json" with "Frame" {0}) and a data folder.
class ConfigFixture : public ::testing::Test {
 protected:
  // The trusses must be on disk before a test asks the library to load them. The runtime member
  // already exists when this body runs, so game objects can be created here.
  ConfigFixture()
      : runtime_(engine::RuntimeOptions{.contentRoot = content_.path(), .dataFolder = data_.path()}) {
    fs::create_directories(content_ / "trusses");
    SaveTruss("a", {{"WheelFL", {0, 1}}, {"Door", {2}}});
    SaveTruss("b", {{"Frame", {0}}});
    system = &engine::GameObject::Create("Parts").AddComponent<CarPartSystem>();
    system->trussLibrary = std::make_shared<TrussLibrary>(content_.path(), data_.path());
  }

  // Writes a truss of three nodes, so set indices must stay within 0 to 2. ASSERT_TRUE returns
  // from this helper alone, but a fatal failure raised during fixture construction makes gtest
  // skip the test body.
  void SaveTruss(const std::string& name, std::vector<OvTruss::NamedSet> sets) {
    OvTruss t;
    t.SetNodeCount(3);
    t.nodePosition = {{0, 0, 0}, {1, 0.1f, 0}, {0, 0, 1.7f}};
    t.nodeMass = {1, 1, 1};
    t.nodesSet = std::move(sets);
    ASSERT_TRUE(SaveTrussFile(t, content_ / "trusses" / (name + ".truss.json")));
  }

  // A failed load is recorded as a test failure with the library's message, and the caller still
  // receives the null pointer.
  std::shared_ptr<OvTruss> Truss(const std::string& path) {
    std::string error;
    auto t = system->trussLibrary->Load(path, error);
    EXPECT_TRUE(t) << error;
    return t;
  }

  /// Two parts with odd floats everywhere and three connections (one a self-connection).
  void Assemble() {
    // A part gets one connector for each node listed in its truss's sets: "Front" has connectors 0
    // and 1 from "WheelFL" and 2 from "Door", "Rear" has one, and "Loose" has none for lack of a
    // truss.
    auto a = system->AddCarPart("Front", Truss("trusses/a.truss.json"), {0.1f, -0.0f, 1e-30f});
    auto b = system->AddCarPart("Rear", Truss("trusses/b.truss.json"), {3.3333333f, 1e30f, -7.25f});
    system->AddCarPart("Loose", nullptr, {0, 0, 0});
    // The last component, z, is so small that it is stored as a subnormal float, which a writer
    // with too few digits or a flush to zero would lose.
    a->rotation = glm::quat(0.70710677f, 0.0f, 0.70710677f, 1e-45f);
    a->scale = {0.3f, 2.0f / 3.0f, 1.1f};
    a->partColor = {0.2f, 0.4f, 0.6f, 0.8f};
    a->mass = 123.456f;
    a->isBreakable = false;
    b->isActive = false;
    a->connectors[1]->strength = 0.001f;
    a->connectors[2]->isActive = false;
    // Tests address connections by position, so this order matters: 0 joins Front to Rear, 1 joins
    // a connector to itself, and 2 joins Rear back to Front.
    system->ConnectParts(a->connectors[0], b->connectors[0]);
    system->ConnectParts(a->connectors[2], a->connectors[2]);
    system->ConnectParts(b->connectors[0], a->connectors[1]);
    // A float cannot hold 16777217 (2^24 + 1), so the stored value is 16777216.
    system->connections[2]->strength = 16777217.0f;
    system->connections[1]->isActive = false;
  }

  // Declaration order matters: runtime_ is built from the paths of both folders, so they come
  // first. Members are destroyed in reverse, so the runtime ends before the folder objects do.
  testing_support::TempDir content_;
  testing_support::TempDir data_;
  engine::Runtime runtime_;
  CarPartSystem* system = nullptr;
};

TEST_F(ConfigFixture, SaveLoadSaveIsByteIdenticalWithIdentitiesAndBits) {
  Assemble();
  const fs::path first = data_ / "car.json";
  const fs::path second = data_ / "again.json";
  ASSERT_TRUE(system->SaveCarConfiguration(first.string()).saved);

  // A second component, with a library of its own, reads it back.
  auto& other = engine::GameObject::Create("Other").AddComponent<CarPartSystem>();
  // With its own library, the second component has to find the trusses through the paths in the
  // file instead of sharing objects already loaded by the first.
  other.trussLibrary = std::make_shared<TrussLibrary>(content_.path(), data_.path());
  ASSERT_EQ(other.LoadCarConfiguration(first.string()), CarConfigurationLoadStatus::Loaded);
  ASSERT_TRUE(other.SaveCarConfiguration(second.string()).saved);
  // Equal text shows that loading and saving again loses nothing that the file holds; the member
  // checks below show that the loaded objects carry the right values.
  EXPECT_EQ(Read(first), Read(second));

  ASSERT_EQ(other.carParts.size(), 3u);
  ASSERT_EQ(other.connections.size(), 3u);
  for (std::size_t p = 0; p < 3; ++p) {
    const CarPart& x = *system->carParts[p];
    const CarPart& y = *other.carParts[p];
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.isActive, y.isActive);
    EXPECT_EQ(x.isBreakable, y.isBreakable);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Bits(x.position[k]), Bits(y.position[k]));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Bits(x.scale[k]), Bits(y.scale[k]));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Bits(x.rotation[k]), Bits(y.rotation[k]));
    EXPECT_EQ(Bits(x.mass), Bits(y.mass));
    EXPECT_EQ(Bits(x.partColor.g), Bits(y.partColor.g));
    // "Loose" has no truss, and that absence must survive as null rather than turn into an empty
    // truss.
    EXPECT_EQ(x.truss == nullptr, y.truss == nullptr);
    if (y.truss) {
      EXPECT_EQ(y.truss->nodePosition, x.truss->nodePosition);
    }
    ASSERT_EQ(x.connectors.size(), y.connectors.size());
    for (std::size_t c = 0; c < y.connectors.size(); ++c) {
      // Compares pointers, not contents: the connector's weak back-reference must lead to the part
      // in the loaded list, not to an equal copy.
      EXPECT_EQ(y.connectors[c]->parentPart.lock(), other.carParts[p]);  // the very part object
      EXPECT_EQ(y.connectors[c]->name, x.connectors[c]->name);
      EXPECT_EQ(y.connectors[c]->nodeIndex, x.connectors[c]->nodeIndex);
      EXPECT_EQ(y.connectors[c]->type, x.connectors[c]->type);
      EXPECT_EQ(y.connectors[c]->isActive, x.connectors[c]->isActive);
      EXPECT_EQ(Bits(y.connectors[c]->strength), Bits(x.connectors[c]->strength));
    }
  }
  const auto& parts = other.carParts;
  // Connections must refer to the same connector objects that the parts hold, otherwise a change
  // made through a part would not reach its connections.
  EXPECT_EQ(other.connections[0]->connector1, parts[0]->connectors[0]);
  EXPECT_EQ(other.connections[0]->connector2, parts[1]->connectors[0]);
  EXPECT_EQ(other.connections[0]->part1, parts[0]);
  EXPECT_EQ(other.connections[0]->part2, parts[1]);
  EXPECT_EQ(other.connections[1]->connector1, other.connections[1]->connector2);
  EXPECT_FALSE(other.connections[1]->isActive);
  EXPECT_EQ(Bits(other.connections[2]->strength), Bits(16777217.0f));
  // The same truss path gives the same asset, shared by the parts that name it.
  EXPECT_EQ(parts[0]->truss,
            other.trussLibrary->Load("trusses/a.truss.json", *std::make_unique<std::string>()));

  // The operations work on loaded data.
  other.ConnectParts(parts[1]->connectors[0], parts[0]->connectors[0]);
  // This pair is already joined by connection 0, in the opposite order, so the request adds
  // nothing.
  EXPECT_EQ(other.connections.size(), 3u);
  other.RemoveCarPart(parts[1]);
  // Connections 0 and 2 touch the removed part and go with it; the self-connection on the first
  // part stays.
  EXPECT_EQ(other.connections.size(), 1u);
}

// Parts hold connectors and connectors point back to their parts, so a writer that followed each
// reference in full would never finish. Four parts with 500 connectors each make the repetition
// visible in the file size.
TEST_F(ConfigFixture, ManyConnectorsGiveAFiniteFile) {
  auto truss = std::make_shared<OvTruss>();
  truss->SetNodeCount(500);
  truss->nodesSet = {{"Body", {}}};
  for (int i = 0; i < 500; ++i) truss->nodesSet[0].indices.push_back(i);
  // The truss exists in memory only, and registering it gives it the path that a save needs to
  // write.
  system->trussLibrary->Register(truss, "trusses/big.truss.json");
  for (const char* name : {"P0", "P1", "P2", "P3"}) system->AddCarPart(name, truss, {0, 0, 0});
  for (int p = 1; p < 4; ++p)
    system->ConnectParts(system->carParts[0]->connectors[0],
                         system->carParts[static_cast<std::size_t>(p)]->connectors[499]);
  const fs::path file = data_ / "big.json";
  ASSERT_TRUE(system->SaveCarConfiguration(file.string()).saved);
  const auto size = fs::file_size(file);
  // Allows 400 bytes for each of the 2000 connectors, 800000 in total.
  EXPECT_LT(size, 4u * 500u * 400u);  // each connector written once, in place
  // The line break after the bracket shows that connectors are written out as a nested list inside
  // their part.
  EXPECT_EQ(Read(file).find("\"connectors\": [\n", 0) != std::string::npos, true);
}

TEST_F(ConfigFixture, ConnectionsOfPartsOutsideTheListAreLeftOutAndReported) {
  Assemble();
  auto stray = std::make_shared<CarPart>("Stray", nullptr);
  // The connector is added by hand because this part has no truss to derive any from. The part
  // must exist first, as the connector takes it as its parent.
  stray->connectors.push_back(std::make_shared<CarConnector>("S", stray, 0, ConnectorType::Ball));
  system->ConnectParts(system->carParts[0]->connectors[0], stray->connectors[0]);
  engine::LogCapture log;
  const fs::path file = data_ / "car.json";
  const CarConfigurationSaveResult result = system->SaveCarConfiguration(file.string());
  EXPECT_TRUE(result.saved);
  // The number is a position in the system's connection list: Assemble made 0 to 2, so the stray
  // one is 3. The save still succeeds and reports the omission in its result, not in the log.
  EXPECT_EQ(result.leftOutConnections, std::vector<int>{3});
  EXPECT_TRUE(log.Lines().empty());
  CarPartSystem& other = engine::GameObject::Create("Other").AddComponent<CarPartSystem>();
  other.trussLibrary = system->trussLibrary;
  ASSERT_EQ(other.LoadCarConfiguration(file.string()), CarConfigurationLoadStatus::Loaded);
  EXPECT_EQ(other.connections.size(), 3u);
}

TEST_F(ConfigFixture, SaveRefusesWhatCouldNotBeReadBack) {
  const fs::path file = data_ / "car.json";
  // Existing content shows whether a refused save touches the target file.
  Write(file, "kept");
  auto unnamed = std::make_shared<OvTruss>();
  system->AddCarPart("Unnamed", unnamed, {0, 0, 0});
  engine::LogCapture log;
  CarConfigurationSaveResult result = system->SaveCarConfiguration(file.string());
  EXPECT_FALSE(result.saved);
  EXPECT_NE(result.error.find("no file path"), std::string::npos) << result.error;
  // Clearing the truss removes the first reason for refusal, so the next save can fail only over
  // the mass. JSON has no number for NaN.
  system->carParts[0]->truss = nullptr;
  system->carParts[0]->mass = std::numeric_limits<float>::quiet_NaN();
  result = system->SaveCarConfiguration(file.string());
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(Read(file), "kept");
  // One line for each of the two refusals; it is counted before the third save attempt below.
  EXPECT_EQ(log.Lines().size(), 2u);
  // A folder that does not exist: failure, not success.
  system->carParts[0]->mass = 1.0f;
  EXPECT_FALSE(system->SaveCarConfiguration((data_ / "no" / "such" / "car.json").string()).saved);
}

TEST_F(ConfigFixture, MissingFileChangesNothing) {
  Assemble();
  const auto parts = system->carParts;
  // A missing file has a status of its own, so callers can tell it from a file that was read and
  // refused.
  EXPECT_EQ(system->LoadCarConfiguration((data_ / "none.json").string()),
            CarConfigurationLoadStatus::Missing);
  // The lists hold shared pointers, so equality means the very same part objects are still in
  // place.
  EXPECT_EQ(system->carParts, parts);
}

TEST_F(ConfigFixture, MissingMembersTakeConstructorValues) {
  const fs::path file = data_ / "hand.json";
  // The first part lists two connectors although its truss would yield three, so the count checked
  // below shows that connectors come from the file. The second part is an empty object and takes
  // defaults throughout.
  Write(file, R"({"parts": [{"name": "A", "truss": "trusses/a.truss.json",
                   "connectors": [{"nodeIndex": 2}, {"name": "W", "type": 2}]}, {}],
                 "connections": [{"connector1": {"part": 0, "connector": 0}, "connector2": {"part": 0, "connector": 1}}]})");
  ASSERT_EQ(system->LoadCarConfiguration(file.string()), CarConfigurationLoadStatus::Loaded);
  ASSERT_EQ(system->carParts.size(), 2u);
  const CarPart& a = *system->carParts[0];
  EXPECT_EQ(a.scale, glm::vec3(1.0f));
  // An omitted rotation has w = 0, so it is not the identity rotation.
  EXPECT_EQ(a.rotation.w, 0.0f);
  EXPECT_TRUE(a.isActive);
  EXPECT_EQ(a.mass, 100.0f);
  EXPECT_EQ(a.partColor, (engine::Color{1, 1, 1, 1}));
  ASSERT_EQ(a.connectors.size(), 2u);
  EXPECT_EQ(a.connectors[0]->type, ConnectorType::Hinge);
  EXPECT_EQ(a.connectors[0]->strength, 1000.0f);
  EXPECT_EQ(a.connectors[1]->type, ConnectorType::Spring);
  EXPECT_EQ(system->carParts[1]->truss, nullptr);
  ASSERT_EQ(system->connections.size(), 1u);
  // The file names connectors only; the part is found from the connector's owner.
  EXPECT_EQ(system->connections[0]->part1, system->carParts[0]);
  EXPECT_EQ(system->connections[0]->strength, 1000.0f);
}

TEST_F(ConfigFixture, BadFilesAreRefusedWithOneLineAndChangeNothing) {
  Assemble();
  const fs::path good = data_ / "good.json";
  ASSERT_TRUE(system->SaveCarConfiguration(good.string()).saved);
  const std::string goodText = Read(good);
  // Copies of the pointer lists, compared after each refused load to show that nothing was half
  // replaced.
  const auto parts = system->carParts;
  const auto connections = system->connections;
  // One part with one connector, and one connection written from `connection` ("$" stands for a
  // good connector reference).
  const auto doc = [](const std::string& connection) {
    std::string c = connection;
    // Ends because the inserted text contains no "$" itself, so each pass leaves one fewer.
    for (std::size_t at = c.find('$'); at != std::string::npos; at = c.find('$'))
      c.replace(at, 1, R"({"part": 0, "connector": 0})");
    // Doubled braces are literal braces for fmt; the single pair near the end takes the connection
    // text.
    return fmt::format(
        R"({{"parts": [{{"name": "A", "truss": "trusses/a.truss.json", "connectors": [{{"parentPart": 0}}]}}], "connections": [{}]}})",
        c);
  };
  // Each case pairs a file text with a piece of the message expected for it, usually the path of
  // the faulty member. The numeric cases sit outside their types: 1e300 fits a double but not a
  // float, and 4294967296 is 2^32, too large for a 32-bit integer.
  const struct {
    std::string text;
    std::string fault;
  } cases[] = {
      {"{\"parts\": [", "not JSON"},
      {"[]", "not an object"},
      {R"({"parts": {}})", "parts: not an array"},
      {R"({"parts": [7]})", "parts[0]: not an object"},
      {R"({"parts": [{"name": 3}]})", "parts[0].name: not a string"},
      {R"({"parts": [{"mass": "heavy"}]})", "parts[0].mass: not a number"},
      {R"({"parts": [{"mass": 1e300}]})", "parts[0].mass: out of the range of a 32-bit float"},
      {R"({"parts": [{"isActive": 1}]})", "parts[0].isActive: not true or false"},
      {R"({"parts": [{"position": [1, 2, 3]}]})", "parts[0].position: not an object"},
      {R"({"parts": [{"connectors": [{"type": 5}]}]})",
       "parts[0].connectors[0].type: 5 is not a connector type"},
      {R"({"parts": [{"connectors": [{"type": -1}]}]})", "is not a connector type"},
      {R"({"parts": [{"connectors": [{"nodeIndex": 1.5}]}]})",
       "parts[0].connectors[0].nodeIndex: not an integer"},
      {R"({"parts": [{"connectors": [{"nodeIndex": 4294967296}]}]})", "out of the range of a 32-bit integer"},
      {R"({"parts": [{}, {"connectors": [{"parentPart": 0}]}]})",
       "parts[1].connectors[0].parentPart: 0 is not the part holding it"},
      {R"({"parts": [{"truss": "/etc/passwd"}]})", "is absolute"},
      {R"({"parts": [{"truss": "../../secret.truss.json"}]})", "leaves its folder"},
      {R"({"parts": [{"truss": "trusses/none.truss.json"}]})", "not found"},
      {R"({"parts": [{"truss": 4}]})", "parts[0].truss: not a path or null"},
      {doc(R"({"connector2": $})"), "connections[0].connector1: missing"},
      {doc(R"({"connector1": 1, "connector2": $})"), "connections[0].connector1: not a reference"},
      {doc(R"({"connector1": {"part": 1, "connector": 0}, "connector2": $})"),
       "connections[0].connector1.part: 1 is not a part index (1 parts)"},
      {doc(R"({"connector1": {"part": 0, "connector": 3}, "connector2": $})"),
       "connections[0].connector1.connector: 3 is not a connector of part 0"},
      {doc(R"({"connector1": {"part": 0}, "connector2": $})"), "needs both"},
      {doc(R"({"connector1": $, "connector2": $, "part2": 3})"),
       "connections[0].part2: 3 is not the part holding its connector"},
      {doc(R"({"connector1": $, "connector2": $, "strength": null})"),
       "connections[0].strength: not a number"},
  };
  const fs::path bad = data_ / "bad.json";
  for (const auto& c : cases) {
    Write(bad, c.text);
    // A new capture for each case, so the count below covers this load alone.
    engine::LogCapture log;
    EXPECT_EQ(system->LoadCarConfiguration(bad.string()), CarConfigurationLoadStatus::Refused) << c.text;
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    const std::string& line = log.Lines()[0].text;
    // Searching backwards from position 0 can match only at the start, so this tests that the line
    // begins with the file's path.
    EXPECT_EQ(line.rfind(bad.string() + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    EXPECT_EQ(system->carParts, parts);
    EXPECT_EQ(system->connections, connections);
  }
  // Loading the bad file must not write to the good one saved earlier.
  EXPECT_EQ(Read(good), goodText);
}

TEST_F(ConfigFixture, TrussesAlsoComeFromTheDataFolder) {
  fs::create_directories(data_ / "trusses");
  // The copy's name exists only under the data folder, so a successful load cannot have come from
  // the content folder.
  fs::copy_file(content_ / "trusses" / "b.truss.json", data_ / "trusses" / "mine.truss.json");
  const fs::path file = data_ / "car.json";
  Write(file, R"({"parts": [{"name": "M", "truss": "mine.truss.json"}]})");
  ASSERT_EQ(system->LoadCarConfiguration(file.string()), CarConfigurationLoadStatus::Loaded);
  ASSERT_TRUE(system->carParts[0]->truss);
  // A truss from the data folder is named relative to its "trusses" folder, whereas content
  // trusses carry the "trusses/" prefix. The library must return the name as the file wrote it, or
  // a later save would point elsewhere.
  EXPECT_EQ(system->trussLibrary->PathOf(*system->carParts[0]->truss), "mine.truss.json");
}

}  // namespace
