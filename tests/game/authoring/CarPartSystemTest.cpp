/*
 * Tests how car parts get connectors from the named node sets of a truss, and how connections,
 * searches and switches work on them. AddCarPart makes a connector for each valid node and takes
 * its type from the set's name, whereas CreatePartFromTemplate follows the template's own lists of
 * names and types. A connector stores a node index and a weak link to its part, and works out its
 * world position on each call from the part's current scale, rotation and position. The fixture
 * gives each test a fresh runtime with one CarPartSystem, whose carParts and connections lists
 * show the results.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/authoring/CarPartSystem.h"
#include "game/softbody/OvTruss.h"
#include "tests/support/TempDir.h"

namespace {

using ConnectorType = CarConnector::ConnectorType;

// Tighter than needed for pointer input: these positions come from a few float operations on small
// numbers.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

/// Eight nodes on the x axis at x = 0..7 (node 1 at (0, 2, 0) for the placement case) with sets.
std::shared_ptr<OvTruss> Truss(std::vector<OvTruss::NamedSet> sets) {
  auto truss = OvTruss::CreateAsset();
  truss->SetNodeCount(8);
  for (int i = 0; i < 8; ++i)
    truss->nodePosition[static_cast<std::size_t>(i)] = {static_cast<float>(i), 0, 0};
  truss->nodePosition[1] = {0, 2, 0};
  // The sets are stored as given, even with indices outside 0 to 7, which is what the tests of
  // invalid nodes depend on.
  truss->nodesSet = std::move(sets);
  return truss;
}

/// A runtime with one object carrying the component.
class PartsFixture : public ::testing::Test {
 protected:
  PartsFixture()
      : runtime_(
            engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = data_.path()}),
        system(engine::GameObject::Create("Parts").AddComponent<CarPartSystem>()) {}

  // The order of these members matters, because they are initialised in this order: the runtime
  // needs the folder's path, and creating the game object needs a running runtime. They are torn
  // down in reverse.
  testing_support::TempDir data_;
  engine::Runtime runtime_;
  CarPartSystem& system;
};

// Rows with two keywords fix the order of the rules: "frameWheel" is a spring because wheel is
// tried before frame, "bodyJoint" is fixed because body comes before joint, and "DoorWindow" is a
// hinge because door comes before window. Case is ignored, and a name with no keyword, such as the
// empty one, is fixed.
TEST(CarPartSystemTypes, KeywordRulesInOrder) {
  const struct {
    const char* name;
    ConnectorType type;
  } cases[] = {
      {"WheelFL", ConnectorType::Spring},
      {"BodyFront", ConnectorType::Fixed},
      {"Roof", ConnectorType::Fixed},
      {"DoorWindow", ConnectorType::Hinge},
      {"HOOD", ConnectorType::Hinge},
      {"trunkLid", ConnectorType::Hinge},
      {"Suspension_R", ConnectorType::Spring},
      {"frameWheel", ConnectorType::Spring},
      {"BallJoint", ConnectorType::Ball},
      {"bodyJoint", ConnectorType::Fixed},
      {"SideWindow", ConnectorType::Slider},
      {"SeatSlider", ConnectorType::Slider},
      {"", ConnectorType::Fixed},
  };
  for (const auto& c : cases) EXPECT_EQ(CarPartSystem::DetermineConnectorType(c.name), c.type) << c.name;
}

// Connectors come in the order of the sets and then of the indices within each set. Of the entries
// {8, 2, -1} only 2 is a node, so two wheels and one door make three connectors.
TEST_F(PartsFixture, NamedSetsGiveOneConnectorPerValidNode) {
  // "WheelFL" = {3, 7}, "Roof" empty, "Door" holds the node count (8) and a negative index.
  auto part =
      system.AddCarPart("Body", Truss({{"WheelFL", {3, 7}}, {"Roof", {}}, {"Door", {8, 2, -1}}}), {0, 0, 0});
  ASSERT_EQ(part->connectors.size(), 3u);
  const struct {
    const char* name;
    int node;
    ConnectorType type;
  } expected[] = {{"WheelFL", 3, ConnectorType::Spring},
                  {"WheelFL", 7, ConnectorType::Spring},
                  {"Door", 2, ConnectorType::Hinge}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(part->connectors[i]->name, expected[i].name);
    EXPECT_EQ(part->connectors[i]->nodeIndex, expected[i].node);
    EXPECT_EQ(part->connectors[i]->type, expected[i].type);
    EXPECT_EQ(part->connectors[i]->parentPart.lock(), part);
  }
  // Constructor defaults.
  EXPECT_EQ(part->scale, glm::vec3(1.0f));
  EXPECT_EQ(part->rotation.w, 0.0f);
  EXPECT_EQ(part->mass, 100.0f);
  EXPECT_EQ(part->breakForce, 5000.0f);
  EXPECT_EQ(part->connectors[0]->strength, 1000.0f);
  // A part without a truss gets no connectors and places them at zero.
  auto bare = system.AddCarPart("Bare", nullptr, {1, 1, 1});
  EXPECT_TRUE(bare->connectors.empty());
  EXPECT_EQ(system.carParts.size(), 2u);
}

TEST_F(PartsFixture, WorldPositionOfNewPartAndOfMissingNodes) {
  auto part = system.AddCarPart("P", Truss({{"Frame", {1}}}), {1, 0, 0});
  // Node 1 is at (0, 2, 0) and the part at (1, 0, 0), which adds up to (1, 2, 0).
  ExpectNear(part->connectors[0]->GetWorldPosition(), {1, 2, 0});
  // Built by hand, because AddCarPart would have left these indices out. The result must be
  // exactly zero and not the part's position.
  CarConnector outside("X", part, 8, ConnectorType::Fixed);
  CarConnector negative("X", part, -1, ConnectorType::Fixed);
  CarConnector orphan("X", nullptr, 0, ConnectorType::Fixed);
  EXPECT_EQ(outside.GetWorldPosition(), glm::vec3(0.0f));
  EXPECT_EQ(negative.GetWorldPosition(), glm::vec3(0.0f));
  EXPECT_EQ(orphan.GetWorldPosition(), glm::vec3(0.0f));
  // Scale then rotation (a unit quaternion 90 degrees about y) then position.
  part->scale = {2, 2, 2};
  part->rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  part->truss->nodePosition[1] = {1, 0, 0};
  // The node at (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (1, 0, -2).
  // The truss was edited after the connector was made, so the position is read live and not
  // stored.
  ExpectNear(part->connectors[0]->GetWorldPosition(), {1, 0, -2});
}

TEST_F(PartsFixture, ConnectDisconnectAndRemove) {
  auto a = system.AddCarPart("A", Truss({{"Door", {0, 2}}}), {0, 0, 0});
  auto b = system.AddCarPart("B", Truss({{"Door", {3}}}), {0, 0, 10});
  const auto& ca = a->connectors[0];
  const auto& cb = b->connectors[0];
  system.ConnectParts(ca, cb);
  // The same pair the other way round counts as a duplicate and is ignored.
  system.ConnectParts(cb, ca);
  ASSERT_EQ(system.connections.size(), 1u);
  EXPECT_EQ(system.connections[0]->part1, a);
  EXPECT_EQ(system.connections[0]->part2, b);
  // The connectors are at (0, 0, 0) and (3, 0, 10), so the distance is sqrt(109), about 10.44.
  EXPECT_NEAR(system.connections[0]->GetDistance(), std::sqrt(9.0f + 100.0f), 1e-4f);
  // A connector may be joined to itself, but only once: the first call takes the count from 1 to 2
  // and the second is a duplicate.
  system.ConnectParts(ca, ca);
  system.ConnectParts(ca, ca);
  EXPECT_EQ(system.connections.size(), 2u);
  system.ConnectParts(a->connectors[1], ca);  // both ends on A
  ASSERT_EQ(system.connections.size(), 3u);

  system.DisconnectParts(system.connections[1]);
  EXPECT_EQ(system.connections.size(), 2u);
  // Removing a part takes its connections along. The A-B connection goes, while the one with both
  // ends on A stays until A is removed.
  system.RemoveCarPart(b);
  ASSERT_EQ(system.carParts.size(), 1u);
  ASSERT_EQ(system.connections.size(), 1u);
  EXPECT_EQ(system.connections[0]->part1, a);
  system.RemoveCarPart(a);
  EXPECT_TRUE(system.carParts.empty());
  EXPECT_TRUE(system.connections.empty());
}

TEST_F(PartsFixture, NearestConnectorIsStrictAndFirstWinsTies) {
  auto a = system.AddCarPart("A", Truss({{"Frame", {2}}}), {0, 0, 0});  // connector at (2, 0, 0)
  auto b = system.AddCarPart("B", Truss({{"Frame", {0}}}), {4, 0, 0});  // connector at (4, 0, 0)
  const struct {
    glm::vec3 at;
    float max;
    std::shared_ptr<CarConnector> want;
  } cases[] = {
      {{3, 0, 0}, 1.0f, nullptr},             // both exactly 1 away: not strictly closer
      {{3, 0, 0}, 1.001f, a->connectors[0]},  // a tie: the earlier part wins
      {{3.9f, 0, 0}, 5.0f, b->connectors[0]},
      {{100, 0, 0}, 5.0f, nullptr},
  };
  for (const auto& c : cases)
    EXPECT_EQ(system.FindNearestConnector(c.at, c.max), c.want) << c.at.x << " " << c.max;
  // An inactive part's connectors are left out of the search, so the tie at distance 1 now goes to
  // B.
  system.SetPartActive("A", false);
  EXPECT_EQ(system.FindNearestConnector({3, 0, 0}, 1.001f), b->connectors[0]);
  // Both parts have a connector named "Frame" and both are switched off, so nothing is left to
  // find.
  system.SetConnectorActive("Frame", false);
  EXPECT_EQ(system.FindNearestConnector({3, 0, 0}, 1.001f), nullptr);
}

// Name searches ignore case and match any part of the name, and an empty text matches all.
// SetPartActive is stricter: it needs the exact name and switches only the first match.
TEST_F(PartsFixture, QueriesAndSwitches) {
  auto a = system.AddCarPart("FrontBody", Truss({{"WheelFL", {0, 1}}, {"Hood", {2}}}), {0, 0, 0});
  auto b = system.AddCarPart("RearBody", Truss({{"WheelRL", {0}}}), {0, 0, 0});
  system.AddCarPart("Frontbody", nullptr, {0, 0, 0});
  EXPECT_EQ(system.GetConnectorsByType(ConnectorType::Spring).size(), 3u);
  EXPECT_EQ(system.GetPartsByName("BODY").size(), 3u);
  EXPECT_EQ(system.GetPartsByName("front").size(), 2u);
  EXPECT_EQ(system.GetPartsByName("").size(), 3u);

  system.SetPartActive("frontbody", false);  // exact names only: no part matches
  EXPECT_TRUE(a->isActive);
  system.SetPartActive("Frontbody", false);  // the first exact match is the third part
  EXPECT_TRUE(a->isActive);
  system.SetPartActive("FrontBody", false);
  EXPECT_FALSE(a->isActive);
  // Searching by type skips inactive parts, so the two wheels of FrontBody drop out and only the
  // one on RearBody remains.
  EXPECT_EQ(system.GetConnectorsByType(ConnectorType::Spring), std::vector{b->connectors[0]});
  EXPECT_EQ(system.GetPartsByName("front").size(), 2u);  // inactive parts are listed by name

  system.SetConnectorActive("WheelFL", false);  // every connector of that name, active part or not
  EXPECT_FALSE(a->connectors[0]->isActive);
  EXPECT_FALSE(a->connectors[1]->isActive);
  EXPECT_TRUE(a->connectors[2]->isActive);
}

// Names and types are paired by position. "Empty" has no node, "Missing" has no set, "Extra" has
// no type and "Unlisted" is not asked for, so only "Hinge" gives a connector, and only for its
// first node, 5.
TEST_F(PartsFixture, TemplateRotationScaleAndListedConnectors) {
  CarPartSystem::CarPartTemplate t;
  t.name = "Door";
  t.truss = Truss({{"Hinge", {5, 6}}, {"Empty", {}}, {"Unlisted", {4}}});
  t.truss->nodePosition[5] = {1, 0, 0};
  t.defaultRotation = {0, 90, 0};
  t.defaultPosition = {50, 50, 50};
  t.connectorNames = {"Hinge", "Empty", "Missing", "Extra"};
  t.connectorTypes = {ConnectorType::Ball, ConnectorType::Hinge, ConnectorType::Hinge};
  auto part = system.CreatePartFromTemplate(t, {1, 2, 3});
  ASSERT_TRUE(part);
  // The position comes from the argument; the template's defaultPosition of (50, 50, 50) is not
  // used.
  EXPECT_EQ(part->position, glm::vec3(1, 2, 3));
  ASSERT_EQ(part->connectors.size(), 1u);
  EXPECT_EQ(part->connectors[0]->nodeIndex, 5);
  EXPECT_EQ(part->connectors[0]->type, ConnectorType::Ball);
  // A turn of 90 degrees about y carries node 5 from (1, 0, 0) to (0, 0, -1).
  ExpectNear(part->connectors[0]->GetWorldPosition() - part->position, {0, 0, -1});

  // Euler (x, y, z) composes as y * x * z.
  t.defaultRotation = {90, 0, 90};
  t.defaultScale = {2, 2, 2};
  auto turned = system.CreatePartFromTemplate(t, {0, 0, 0});
  ExpectNear(turned->connectors[0]->GetWorldPosition(), {0, 0, 2});  // z: x -> y, then x: y -> z

  // Without types no name has a partner, so the part is still created and added but has no
  // connectors.
  t.connectorTypes.clear();
  EXPECT_TRUE(system.CreatePartFromTemplate(t, {0, 0, 0})->connectors.empty());
  t.truss = nullptr;
  EXPECT_EQ(system.CreatePartFromTemplate(t, {0, 0, 0}), nullptr);
  // Three templates with a truss gave three parts; the one without a truss returned null and added
  // nothing.
  EXPECT_EQ(system.carParts.size(), 3u);
}

}  // namespace
