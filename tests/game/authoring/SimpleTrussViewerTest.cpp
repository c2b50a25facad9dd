/*
 * Checks SimpleTrussViewer by filling its per-part lists, calling its selection and move methods,
 * and reading back the lists, the log and the shapes of a gizmo pass. The fixture gives every test
 * its own runtime and viewer, so no parts or selection carry over. A part is one index shared by
 * the truss, colour, position, rotation and scale lists, so adding, removing and padding have to
 * keep those lists aligned. Node positions go from truss space to the world by scale, rotation and
 * translation, and a move runs the same chain backwards.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/authoring/SimpleTrussViewer.h"
#include "game/softbody/OvTruss.h"
#include "tests/game/authoring/EditorScene.h"
#include "tests/game/authoring/GizmoRecorder.h"

namespace {

using authoring_test::GizmoRecorder;
using authoring_test::NodesTruss;

// Compares by component with a tolerance, because positions that went through a quaternion carry
// small rounding errors.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Members initialise in declaration order, so the runtime exists before the viewer's object is
// created in it, and the constructor body ticks once both are there.
struct SimpleTrussViewerTest : testing::Test {
  SimpleTrussViewerTest() { runtime.Tick(1.0f / 60.0f); }  // started: the gizmo pass reaches it

  engine::Runtime runtime;
  SimpleTrussViewer& viewer = engine::GameObject::Create("Viewer").AddComponent<SimpleTrussViewer>();
};

/// The quarter turn about y that takes +x to -z.
glm::quat QuarterTurn() { return glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); }

TEST_F(SimpleTrussViewerTest, NewPartsTakeTheTenDefaultColoursInTurnAndATrussIsListedOnce) {
  // Eleven parts are one more than the palette holds, so index 10 starts again at the first
  // colour, red.
  for (int i = 0; i < 11; ++i) viewer.AddTruss(NodesTruss({{0, 0, 0}}));
  ASSERT_EQ(viewer.partColors.size(), 11u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(viewer.partColors[i], SimpleTrussViewer::kDefaultPartColors[i]);
  EXPECT_EQ(viewer.partColors[3], (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
  EXPECT_EQ(viewer.partColors[8], (engine::Color{0.6f, 0.4f, 0.2f, 1}));
  EXPECT_EQ(viewer.partColors[10], (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(viewer.partScales[10], glm::vec3(1));

  // Neither a truss that is already listed nor a null adds a part, so the count stays at 11.
  viewer.AddTruss(viewer.trussFiles[0]);
  viewer.AddTruss(nullptr);
  EXPECT_EQ(viewer.trussFiles.size(), 11u);
}

TEST_F(SimpleTrussViewerTest, RemovingAPartKeepsTheSelectionOnTheSamePart) {
  struct Case {
    const char* name;
    int removed;
    int partAfter;
    int nodeAfter;
  };
  // Part 3 is selected in each case. Removing part 1 moves it to index 2, removing part 3 leaves
  // -1 for part and node, and removing part 4 or the absent part 9 changes nothing.
  for (const Case& c : {Case{"a lower part shifts the selection down", 1, 2, 4},
                        Case{"the selected part clears it", 3, -1, -1}, Case{"a higher part leaves it", 4, 3, 4},
                        Case{"out of range does nothing", 9, 3, 4}}) {
    SCOPED_TRACE(c.name);
    // The viewer is shared by the four cases, so the parts of the previous case must go first or
    // the counts would add up.
    viewer.ClearAll();
    for (int i = 0; i < 5; ++i) viewer.AddTruss(NodesTruss({{float(i), 0, 0}}));
    // Each truss here has a single node, yet node index 4 is kept: selecting does not check the
    // index against the truss.
    viewer.SelectNode(3, 4);
    viewer.RemoveTruss(c.removed);
    EXPECT_EQ(viewer.selectedPartIndex, c.partAfter);
    EXPECT_EQ(viewer.selectedNodeIndex, c.nodeAfter);
    const std::size_t parts = c.removed < 5 ? 4u : 5u;
    EXPECT_EQ(viewer.trussFiles.size(), parts);
    EXPECT_EQ(viewer.partColors.size(), parts);
    EXPECT_EQ(viewer.partPositions.size(), parts);
  }
  viewer.SelectLink(1, 2);
  EXPECT_TRUE(viewer.IsLinkSelected(1, 2));
  // The part matches, so the node index alone has to make this false while a link is selected.
  EXPECT_FALSE(viewer.IsNodeSelected(1, -2));
  EXPECT_EQ(viewer.selectedNodeIndex, -1);
  viewer.ClearAll();
  EXPECT_TRUE(viewer.trussFiles.empty());
  EXPECT_TRUE(viewer.partRotations.empty());
  EXPECT_EQ(viewer.selectedPartIndex, -1);
  EXPECT_EQ(viewer.selectedLinkIndex, -1);
}

TEST_F(SimpleTrussViewerTest, PlacementRotatesScaledNodesAndMoveSelectedNodeWritesTheInverseBack) {
  viewer.AddTruss(NodesTruss({{0, 0, 0}}));
  viewer.AddTruss(NodesTruss({{0, 0, 0}, {1, 0, 0}}));
  viewer.partPositions[1] = {1, 0, 0};
  viewer.partRotations[1] = QuarterTurn();
  viewer.partScales[1] = {2, 2, 2};
  // Node (1,0,0) scales to (2,0,0), turns to (0,0,-2) and shifts by (1,0,0) to (1,0,-2).
  ExpectNear(viewer.GetNodeWorldPosition(1, 1), {1, 0, -2});
  EXPECT_EQ(viewer.GetSelectedNodeWorldPosition(), glm::vec3(0));  // nothing selected
  // Part 1 has nodes 0 and 1, and the parts are 0 and 1, so both of these indices are one past the
  // end and give the zero vector.
  EXPECT_EQ(viewer.GetNodeWorldPosition(1, 2), glm::vec3(0));
  EXPECT_EQ(viewer.GetNodeWorldPosition(2, 0), glm::vec3(0));

  viewer.SelectNode(1, 1);
  // Overwritten first, so the expected value can only come from the move: (1,0,-2) less the
  // position is (0,0,-2), turned back (2,0,0), divided by the scale (1,0,0).
  viewer.trussFiles[1]->nodePosition[1] = {5, 5, 5};
  viewer.MoveSelectedNode({1, 0, -2});
  ExpectNear(viewer.trussFiles[1]->nodePosition[1], {1, 0, 0});
  ExpectNear(viewer.GetSelectedNodeWorldPosition(), {1, 0, -2});
  viewer.MoveSelectedNode({3, 2, 0});
  ExpectNear(viewer.GetSelectedNodeWorldPosition(), {3, 2, 0});
}

TEST_F(SimpleTrussViewerTest, MoveIsRefusedWithAWarningWhenThePlacementHasNoInverse) {
  viewer.AddTruss(NodesTruss({{1, 1, 1}}));
  viewer.SelectNode(0, 0);
  // A zero scale on y flattens the part, and an all-zero quaternion is no rotation, so neither
  // placement can be undone. The quaternion arguments start with w, which makes (1,0,0,0) the
  // identity.
  for (const auto& [scale, rotation] : std::vector<std::pair<glm::vec3, glm::quat>>{
           {{1, 0, 1}, glm::quat(1, 0, 0, 0)}, {{1, 1, 1}, glm::quat(0, 0, 0, 0)}}) {
    viewer.partScales[0] = scale;
    viewer.partRotations[0] = rotation;
    engine::LogCapture log;
    viewer.MoveSelectedNode({4, 4, 4});
    EXPECT_EQ(viewer.trussFiles[0]->nodePosition[0], glm::vec3(1, 1, 1));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Node not moved"), 1u);
  }
  // With an invertible placement restored, the missing node index is the one reason left for the
  // position to stay.
  viewer.partScales[0] = {1, 1, 1};
  viewer.partRotations[0] = glm::quat(1, 0, 0, 0);
  viewer.SelectNode(0, 1);  // no such node: nothing
  viewer.MoveSelectedNode({4, 4, 4});
  EXPECT_EQ(viewer.trussFiles[0]->nodePosition[0], glm::vec3(1, 1, 1));
}

TEST_F(SimpleTrussViewerTest, GizmosColourTheSelectedPartAndPadThePerPartLists) {
  // Pushing straight into trussFiles bypasses AddTruss, so colours and rotations are still missing
  // when the gizmo pass runs and it has to pad them.
  for (int i = 0; i < 4; ++i) {
    auto truss = NodesTruss({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    truss->SetLinkCount(2);
    truss->linkNodes = {0, 1, 1, 9};  // the second names no node
    // Node 7 does not exist, so each drawn part gets one wire sphere, for node 4.
    truss->nodesSet = {{"Set", {4, 7}}};
    viewer.trussFiles.push_back(truss);
  }
  viewer.trussFiles[1] = nullptr;  // an absent entry keeps its place
  viewer.partPositions = {{0, 0, 0}, {0, 0, 0}, {0, 10, 0}, {0, 0, 0}, {7, 7, 7}};  // longer: kept
  viewer.SelectNode(2, 4);
  GizmoRecorder gizmos;
  EXPECT_EQ(viewer.partColors.size(), 4u);
  EXPECT_EQ(viewer.partRotations.size(), 4u);
  EXPECT_EQ(viewer.partPositions.size(), 5u);
  EXPECT_EQ(viewer.partColors[2], SimpleTrussViewer::kDefaultPartColors[2]);

  const auto spheres = gizmos.Of(GizmoRecorder::Kind::Sphere);
  ASSERT_EQ(spheres.size(), 15u);  // three drawn parts of five nodes
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(spheres[n].color, viewer.nodeColor);                                      // part 0
    EXPECT_EQ(spheres[10 + n].color, viewer.nodeColor);                                 // part 3
    EXPECT_EQ(spheres[5 + n].color, n == 4 ? viewer.selectedNodeColor : viewer.partColors[2]);  // part 2
  }
  // Sphere 9 is node 4 of part 2, (4,0,0) raised by the part position (0,10,0).
  ExpectNear(spheres[9].a, {4, 10, 0});
  const auto lines = gizmos.Of(GizmoRecorder::Kind::Line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].color, viewer.partColors[2]);
  const auto wires = gizmos.Of(GizmoRecorder::Kind::WireSphere);
  ASSERT_EQ(wires.size(), 3u);
  EXPECT_FLOAT_EQ(authoring_test::Radius(wires[0]), 0.15f);
  EXPECT_EQ(wires[0].color, viewer.connectorColor);

  viewer.SelectLink(2, 0);
  GizmoRecorder linkSelected;
  // Selecting a link replaces the node selection and recolours that link, while part 0 keeps its
  // own part colour.
  EXPECT_EQ(linkSelected.Of(GizmoRecorder::Kind::Line)[1].color, viewer.selectedLinkColor);
  EXPECT_EQ(linkSelected.Of(GizmoRecorder::Kind::Line)[0].color, viewer.partColors[0]);

  viewer.ClearAll();
  GizmoRecorder none;
  EXPECT_TRUE(none.shapes.empty());
}

}  // namespace
