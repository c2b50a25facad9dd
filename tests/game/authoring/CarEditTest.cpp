/*
 * Drives the truss editor through an EditorScene that supplies pointer, key and frame input, then
 * checks the truss arrays, the selection fields and the log lines that result. Most tests fill
 * scene.truss by hand, set the mode flags on scene.edit and act through Click, Press, Release,
 * Frame or Key; others call the editing methods directly. Nodes, links, faces and sets refer to
 * one another by index, so the deletion and frame tests check that the arrays shrink and renumber
 * together. Pointer tests need isEditMode set and the pointer placed before the press, because a
 * click acts where the pointer is at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/authoring/CarEdit.h"
#include "game/softbody/TrussFile.h"
#include "tests/game/authoring/EditorScene.h"
#include "tests/game/authoring/GizmoRecorder.h"

namespace {

using authoring_test::EditorScene;
using authoring_test::GizmoRecorder;
using authoring_test::NodesTruss;
using engine::KeyCode;

// Compares axis by axis, so a failure names the component that is off. The default tolerance
// leaves room for float error from turning pixels into a ray and meeting it with the wall.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

/// Points at the screen's centre, whose ray meets the wall exactly at the origin.
void PointAtCentre(EditorScene& scene) {
  scene.PointAtPixels(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
}

// Keeps the order of Lines(), so comparing the result with a vector checks the sequence and the
// number of messages as well as their text. The match is case-sensitive and only at the start of a
// line.
std::vector<std::string> LinesWith(const engine::LogCapture& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (const engine::LogLine& line : log.Lines()) {
    if (line.text.starts_with(prefix)) out.push_back(line.text);
  }
  return out;
}

// The reach is twice the node size of 0.1, so a node must be less than 0.2 from the hit point. In
// the first row the distances are about 7.07, 0.15 and 0.05, and index 2 wins; in the second, both
// candidates are 0.125 away and the lower index, 1, is kept.
TEST(CarEdit, PickTakesTheNearestNodeStrictlyInsideTwiceTheNodeSizeLowerIndexOnTies) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> nodes;
    int expected;
  };
  // In the first two rows this unreachable node takes index 0, the index selected before the
  // click. An editor that ignored the click would therefore fail those rows instead of passing by
  // luck.
  const glm::vec3 far(5, 5, 0);
  const std::vector<Case> cases = {
      {"nearest wins", {far, {0.15f, 0, 0}, {0, 0.05f, 0}}, 2},
      {"tie keeps the lower index", {far, {0.125f, 0, 0}, {-0.125f, 0, 0}}, 1},
      {"exactly twice the node size is outside", {{0.2f, 0, 0}, {0, -0.2f, 0}}, -1},
      {"a click away from every node clears the selection", {far}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorScene scene;
    scene.truss->nodePosition = c.nodes;
    // The arrays are written directly, so the test itself has to keep one mass per position.
    scene.truss->nodeMass.assign(c.nodes.size(), 1.0f);
    scene.edit->isEditMode = true;
    // All three selections start out set, so the -1 results below can only come from the click. A
    // click clears the link and connector selection whether or not it finds a node.
    scene.edit->selectedNodeIndex = 0;
    scene.edit->selectedLinkIndex = 3;
    scene.edit->selectedConnectorIndex = 2;
    PointAtCentre(scene);
    scene.Click();
    EXPECT_EQ(scene.edit->selectedNodeIndex, c.expected);
    EXPECT_EQ(scene.edit->selectedLinkIndex, -1);
    EXPECT_EQ(scene.edit->selectedConnectorIndex, -1);
  }
}

// Separates two things that happen on pointer input: ending a drag, which must work wherever the
// pointer is, and acting on a hit, which needs the ray to meet the wall.
TEST(CarEdit, AClickWhoseRayHitsNothingChangesNothingButAReleaseStillEndsTheDrag) {
  EditorScene scene;
  scene.truss->nodePosition = {{0, 0, 0}};
  scene.truss->nodeMass = {1};
  scene.edit->isEditMode = true;
  scene.edit->isAddingNode = true;
  scene.PointAt({0, 0, 0});
  // In add-node mode the press places node 1 on top of node 0, selects it and starts dragging it.
  // Press leaves the button down, so the drag is still on when the camera turns.
  scene.Press();
  ASSERT_TRUE(scene.edit->isDragging());
  ASSERT_EQ(scene.truss->nodeCount(), 2);  // the press added a node

  // Turn the camera away from the wall: the ray now hits nothing.
  scene.camera->transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  // If ending the drag depended on a hit, the node would stay attached to the pointer after the
  // button came up off the wall.
  scene.Release();
  EXPECT_FALSE(scene.edit->isDragging());
  scene.edit->isAddingNode = false;
  scene.edit->isAddingLink = true;
  scene.Click();
  EXPECT_EQ(scene.truss->nodeCount(), 2);
  // A miss leaves node 1 selected, unlike a hit away from every node, which clears the selection
  // to -1.
  EXPECT_EQ(scene.edit->selectedNodeIndex, 1);
  EXPECT_EQ(scene.edit->linkStartNode(), -1);
}

// One pixel is worth 0.01 units: 100 pixels right gives x = 1, then 50 pixels up gives y = 0.5.
// The x offset is unchanged in the second step and is not counted twice.
TEST(CarEdit, DraggingMovesTheSelectedNodeOneUnitPerHundredPixelsInTheCameraPlane) {
  EditorScene scene;
  scene.truss->nodePosition = {{0, 0, 0}};
  scene.truss->nodeMass = {1};
  scene.edit->isEditMode = true;
  PointAtCentre(scene);
  // Press instead of Click, because the button has to stay down over the frames that follow.
  scene.Press();
  ASSERT_EQ(scene.edit->selectedNodeIndex, 0);
  ExpectNear(scene.truss->nodePosition[0], {0, 0, 0});  // no move on the press's frame

  scene.PointAtPixels(engine::Screen::width() / 2.0f + 100, engine::Screen::height() / 2.0f);
  scene.Frame();
  ExpectNear(scene.truss->nodePosition[0], {1, 0, 0});
  scene.PointAtPixels(engine::Screen::width() / 2.0f + 100, engine::Screen::height() / 2.0f + 50);
  scene.Frame();
  ExpectNear(scene.truss->nodePosition[0], {1, 0.5f, 0});

  scene.Release();
  EXPECT_FALSE(scene.edit->isDragging());
  // Moving back to the centre would bring the node back to the origin if the drag were still
  // running, so the unchanged position proves that it ended.
  scene.PointAtPixels(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
  scene.Frame();
  ExpectNear(scene.truss->nodePosition[0], {1, 0.5f, 0});  // released: no further move
}

// The scene's truss starts without nodes, so the new node gets index 0, which is the node count
// before the click. The log line and the selection both use that index.
TEST(CarEdit, AddNodeModeAddsANodeOfMass14AtTheHitPointAndSelectsIt) {
  EditorScene scene;
  engine::LogCapture log;
  scene.edit->isEditMode = true;
  scene.edit->isAddingNode = true;
  scene.PointAt({0.5f, 0.25f, 0});
  scene.Click();
  ASSERT_EQ(scene.truss->nodeCount(), 1);
  ExpectNear(scene.truss->nodePosition[0], {0.5f, 0.25f, 0});
  EXPECT_EQ(scene.truss->nodeMass[0], CarEdit::kNewNodeMass);
  EXPECT_EQ(scene.edit->selectedNodeIndex, 0);
  EXPECT_TRUE(log.Contains("Added new node at index: 0"));
}

// Follows linkStartNode through one full cycle: -1 when idle, 0 after the first click, and -1
// again once the second click on another node has made the link.
TEST(CarEdit, LinkCreationTakesAStartThenAnEndWithTheEditorDefaults) {
  EditorScene scene;
  scene.truss->nodePosition = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  scene.truss->nodeMass = {1, 1, 1};
  scene.edit->isEditMode = true;
  scene.edit->isAddingLink = true;
  engine::LogCapture log;

  scene.PointAt({0, 0, 0});
  scene.Click();
  EXPECT_EQ(scene.edit->linkStartNode(), 0);
  EXPECT_TRUE(log.Contains("Link start node: 0"));
  scene.Click();  // the start again: nothing changes
  EXPECT_EQ(scene.edit->linkStartNode(), 0);
  EXPECT_EQ(scene.truss->linkCount(), 0);

  scene.PointAt({0, 1, 0});
  scene.Click();
  ASSERT_EQ(scene.truss->linkCount(), 1);
  EXPECT_EQ(scene.edit->linkStartNode(), -1);
  // linkNodes is flat, with two entries per link in click order: start 0, then end 2.
  EXPECT_EQ(scene.truss->linkNodes, (std::vector<int>{0, 2}));
  // The rest length is the distance between the two nodes, here from (0, 0, 0) to (0, 1, 0). It is
  // computed, hence the float comparison; the values below are plain defaults and are compared
  // exactly.
  EXPECT_FLOAT_EQ(scene.truss->linkLength[0], 1.0f);
  EXPECT_EQ(scene.truss->linkStiffness[0], 1000.0f);
  EXPECT_EQ(scene.truss->linkDamping[0], 10.0f);
  EXPECT_EQ(scene.truss->linkElastic[0], 0.1f);
  EXPECT_EQ(scene.truss->linkBreaking[0], 10000.0f);
  EXPECT_EQ(scene.truss->linkStretching[0], 0.2f);
  EXPECT_EQ(scene.truss->linkFlags[0], 0);
  EXPECT_EQ(scene.edit->selectedLinkIndex, 0);
  EXPECT_EQ(scene.edit->selectedNodeIndex, 2);  // the second click selected it; AddLink leaves it
  EXPECT_TRUE(log.Contains("Added new link between nodes 0 and 2"));

  // A click on the wall away from every node takes no step.
  scene.PointAt({3, 3, 0});
  scene.Click();
  EXPECT_EQ(scene.edit->linkStartNode(), -1);
}

// The editor must treat (3, 7) and (7, 3) as the same link. The stored pair is turned round here
// while the clicks go 3 then 7, so a check in one order only would add a 29th link.
TEST(CarEdit, AnExistingLinkInEitherOrderIsRefusedAndClearsThePendingStart) {
  EditorScene scene;
  scene.edit->CreateBasicCarFrame();
  // Link i keeps its ends at entries 2 * i and 2 * i + 1, so link 17 sits at 34 and 35.
  scene.truss->linkNodes[2 * 17] = 7;  // link 17 is (3, 7); make it (7, 3)
  scene.truss->linkNodes[2 * 17 + 1] = 3;
  scene.edit->isEditMode = true;
  scene.edit->isAddingLink = true;
  // Put nodes 3 and 7 where the pointer can reach them, away from the others.
  scene.truss->nodePosition[3] = {-3, 3, 0};
  scene.truss->nodePosition[7] = {3, 3, 0};
  engine::LogCapture log;
  scene.PointAt({-3, 3, 0});
  scene.Click();
  ASSERT_EQ(scene.edit->linkStartNode(), 3);
  scene.PointAt({3, 3, 0});
  scene.Click();
  // The refusal is logged exactly once. The pending start is dropped as well, so the next click on
  // a node begins a new pair instead of trying this one again.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Link already exists!"), 1u);
  EXPECT_EQ(scene.truss->linkCount(), 28);
  EXPECT_EQ(scene.edit->linkStartNode(), -1);
}

TEST(CarEdit, AddLinkIgnoresNodesOutsideTheTruss) {
  EditorScene scene;
  scene.edit->CreateBasicCarFrame();
  // The frame has nodes 0 to 15, so 16 is the first index past the end and -1 the first below it.
  // The pairs put the bad index first, second and in both places.
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{-1, 2}, {2, 16}, {16, 16}}) {
    scene.edit->AddLink(a, b);
    EXPECT_EQ(scene.truss->linkCount(), 28);
  }
}

// Starts from 40 nodes to show that the frame replaces what was there instead of adding to it.
TEST(CarEdit, BasicFrameHas16NodesAnd28LinksWithDistancesAsRestLengths) {
  EditorScene scene;
  scene.truss->nodePosition.assign(40, glm::vec3(9));
  scene.truss->nodeMass.assign(40, 1.0f);
  // Index 30 is valid now but lies beyond the 16 nodes afterwards, and it is kept. Code that uses
  // the selection must therefore check its range, as DeleteSelectedElement does.
  scene.edit->selectedNodeIndex = 30;
  engine::LogCapture log;
  scene.edit->CreateBasicCarFrame();
  ASSERT_EQ(scene.truss->nodeCount(), 16);
  ASSERT_EQ(scene.truss->linkCount(), 28);
  EXPECT_TRUE(log.Contains("Created basic car frame with 16 nodes and 28 links"));
  EXPECT_EQ(scene.edit->selectedNodeIndex, 30);  // the selection is left alone
  EXPECT_EQ(scene.truss->nodePosition[13], glm::vec3(0.8f, 0.3f, -0.5f));
  for (const float m : scene.truss->nodeMass) EXPECT_EQ(m, 14.0f);
  EXPECT_EQ(scene.truss->linkNodes[0], 0);
  EXPECT_EQ(scene.truss->linkNodes[1], 1);
  EXPECT_FLOAT_EQ(scene.truss->linkLength[0], 1.5f);
  // Entries 48 and 49 are the ends of link 24, a diagonal from node 0 to node 5. It spans 1.6 by
  // 1.5, so its rest length is sqrt(2.56 + 2.25), about 2.19.
  EXPECT_EQ(scene.truss->linkNodes[48], 0);
  EXPECT_EQ(scene.truss->linkNodes[49], 5);
  EXPECT_FLOAT_EQ(scene.truss->linkLength[24], std::sqrt(1.6f * 1.6f + 1.5f * 1.5f));
  EXPECT_EQ(scene.truss->linkNodes[2 * 27], 9);
  EXPECT_EQ(scene.truss->linkNodes[2 * 27 + 1], 12);
  for (int i = 0; i < 28; ++i) EXPECT_EQ(scene.truss->linkStiffness[i], 1000.0f);
}

// Going from 20 nodes and 30 links down to 16 and 28 leaves indices that point at nothing. Face 1
// goes because it uses node 17, and its flag, matter and envelope go with it; sets lose nodes 16
// and 19 and links 28 and 29.
TEST(CarEdit, BasicFrameDropsFacesAndSetEntriesBeyondItsCounts) {
  EditorScene scene;
  scene.truss->nodePosition.assign(20, glm::vec3(0));
  scene.truss->nodeMass.assign(20, 1.0f);
  scene.truss->SetLinkCount(30);
  scene.truss->faceNodes = {0, 1, 2, 3, 17, 4, 5, 6, 7};
  scene.truss->faceFlags = {1, 2, 3};
  scene.truss->faceMatter = {4, 5, 6};
  scene.truss->faceEnvelope = {0.1f, 0.2f, 0.3f};
  scene.truss->nodesSet = {{"Front", {1, 16, 15, 19}}};
  scene.truss->linksSet = {{"Ring", {27, 28, 29, 0}}};
  scene.truss->facesSet = {{"Skin", {0, 1, 2}}};
  scene.edit->CreateBasicCarFrame();
  EXPECT_EQ(scene.truss->faceNodes, (std::vector<int>{0, 1, 2, 5, 6, 7}));
  EXPECT_EQ(scene.truss->faceFlags, (std::vector<int>{1, 3}));
  EXPECT_EQ(scene.truss->faceMatter, (std::vector<int>{4, 6}));
  EXPECT_EQ(scene.truss->faceEnvelope, (std::vector<float>{0.1f, 0.3f}));
  EXPECT_EQ(scene.truss->nodesSet[0].indices, (std::vector<int>{1, 15}));
  EXPECT_EQ(scene.truss->linksSet[0].indices, (std::vector<int>{27, 0}));
  // Face 1 was dropped, so old face 2 is now face 1 and the set {0, 1, 2} becomes {0, 1}.
  EXPECT_EQ(scene.truss->facesSet[0].indices, (std::vector<int>{0, 1}));
  // Writing the truss as text and parsing it again checks that the trimmed arrays still form a
  // truss the loader accepts.
  EXPECT_NE(ParseTruss(FormatTruss(*scene.truss), "frame"), nullptr);
}

// Links 2, 3, 10 and 16 end at node 2. Taking the highest first keeps the lower indices valid
// while the list shrinks, which is why the log shows the original numbers. The node goes last,
// leaving 15 nodes and 24 links.
TEST(CarEdit, DeletingNode2OfTheBasicFrameDeletesItsLinksFromTheLastDown) {
  EditorScene scene;
  scene.edit->CreateBasicCarFrame();
  // A copy, because the deletion rewrites linkNodes in place and the expected list below is built
  // from the old ends.
  const std::vector<int> before = scene.truss->linkNodes;
  engine::LogCapture log;
  scene.edit->selectedNodeIndex = 2;
  scene.edit->selectedLinkIndex = 5;  // a node and a link selected: only the node goes
  scene.edit->DeleteSelectedElement();
  EXPECT_EQ(LinesWith(log, "Deleted"), (std::vector<std::string>{"Deleted link 16", "Deleted link 10", "Deleted link 3",
                                                                  "Deleted link 2", "Deleted node 2"}));
  ASSERT_EQ(scene.truss->nodeCount(), 15);
  ASSERT_EQ(scene.truss->linkCount(), 24);
  EXPECT_EQ(scene.edit->selectedNodeIndex, -1);
  // Link 5 survives the deletion, but as link 3, since links 2 and 3 before it are gone. The
  // selection is cleared instead of being left on the wrong link.
  EXPECT_EQ(scene.edit->selectedLinkIndex, -1);
  // The surviving links, in order, with every end above 2 one lower.
  std::vector<int> expected;
  for (int i = 0; i < 28; ++i) {
    if (i == 2 || i == 3 || i == 10 || i == 16) continue;
    for (int e = 0; e < 2; ++e) {
      // Removing node 2 shifts the later nodes down by one, so an old end 7 becomes 6 while 0 and
      // 1 stay. No surviving link can have an end equal to 2.
      const int end = before[2 * i + e];
      expected.push_back(end > 2 ? end - 1 : end);
    }
  }
  EXPECT_EQ(scene.truss->linkNodes, expected);
  EXPECT_EQ(scene.truss->nodePosition[2], glm::vec3(-0.8f, 1.0f, 0.5f));  // old node 3
}

// A node selection takes precedence over a link selection, even when the node index is out of
// range.
TEST(CarEdit, DeleteSelectedTakesTheLinkOnlyWithoutANodeAndIgnoresIndicesOutOfRange) {
  EditorScene scene;
  scene.edit->CreateBasicCarFrame();
  scene.edit->selectedLinkIndex = 27;
  scene.edit->DeleteSelectedElement();
  EXPECT_EQ(scene.truss->linkCount(), 27);
  EXPECT_EQ(scene.truss->nodeCount(), 16);
  EXPECT_EQ(scene.edit->selectedLinkIndex, -1);

  scene.edit->selectedNodeIndex = 16;  // beyond the nodes: deletes nothing, not even the link
  scene.edit->selectedLinkIndex = 0;
  scene.edit->DeleteSelectedElement();
  EXPECT_EQ(scene.truss->nodeCount(), 16);
  EXPECT_EQ(scene.truss->linkCount(), 27);
  // One link is already gone, so the valid indices are 0 to 26 and 27 is just past the end.
  scene.edit->DeleteLink(27);
  scene.edit->DeleteLink(-1);
  scene.edit->DeleteNode(-1);
  EXPECT_EQ(scene.truss->linkCount(), 27);

  scene.edit->currentTruss = nullptr;
  scene.edit->selectedNodeIndex = 0;
  scene.edit->DeleteSelectedElement();  // no truss: nothing, no crash
  scene.edit->CreateBasicCarFrame();
  scene.edit->SaveTruss();
}

// Deleting node 2 turns links (0,1), (2,3), (4,5) into (0,1), (3,4). Faces (3,4,5) and (1,4,5)
// become (2,3,4) and (1,3,4), and set A goes from {0, 2, 3, 5} to {0, 2, 4}.
TEST(CarEdit, DeletionDropsTheFacesAndSetEntriesThatNameTheElementAndRenumbersTheRest) {
  EditorScene scene;
  scene.truss->nodePosition.assign(6, glm::vec3(0));
  scene.truss->nodeMass.assign(6, 1.0f);
  scene.truss->SetLinkCount(3);
  scene.truss->linkNodes = {0, 1, 2, 3, 4, 5};
  scene.truss->faceNodes = {0, 1, 2, 3, 4, 5, 1, 4, 5};
  scene.truss->faceFlags = {1, 2, 3};
  scene.truss->faceMatter = {7, 8, 9};
  scene.truss->faceEnvelope = {0.5f, 0.6f, 0.7f};
  scene.truss->nodesSet = {{"A", {0, 2, 3, 5}}, {"B", {2}}};
  scene.truss->linksSet = {{"L", {0, 1, 2}}};
  // Listed out of order on purpose: once face 0 is gone, 2 becomes 1 and 1 becomes 0, giving {1,
  // 0}. Entries are renumbered where they stand, not sorted.
  scene.truss->facesSet = {{"F", {2, 0, 1}}};

  scene.edit->DeleteNode(2);  // takes link 1 (2-3) and face 0 (0, 1, 2) with it
  EXPECT_EQ(scene.truss->linkNodes, (std::vector<int>{0, 1, 3, 4}));
  EXPECT_EQ(scene.truss->faceNodes, (std::vector<int>{2, 3, 4, 1, 3, 4}));
  EXPECT_EQ(scene.truss->faceFlags, (std::vector<int>{2, 3}));
  EXPECT_EQ(scene.truss->faceMatter, (std::vector<int>{8, 9}));
  EXPECT_EQ(scene.truss->faceEnvelope, (std::vector<float>{0.6f, 0.7f}));
  EXPECT_EQ(scene.truss->nodesSet[0].indices, (std::vector<int>{0, 2, 4}));
  // A set that loses its last entry stays in the list, empty.
  EXPECT_TRUE(scene.truss->nodesSet[1].indices.empty());
  EXPECT_EQ(scene.truss->linksSet[0].indices, (std::vector<int>{0, 1}));
  EXPECT_EQ(scene.truss->facesSet[0].indices, (std::vector<int>{1, 0}));

  scene.edit->DeleteLink(0);
  EXPECT_EQ(scene.truss->linksSet[0].indices, (std::vector<int>{0}));
  EXPECT_NE(ParseTruss(FormatTruss(*scene.truss), "after"), nullptr);
}

// The pending start is an index too, so it has to follow renumbering: with start 3, deleting node
// 1 gives 2. When the start itself is deleted, a marker other than -1 records that, so the next
// attempt is used up instead of choosing a new start.
TEST(CarEdit, ThePendingLinkStartFollowsDeletionsAndADeletedStartIsClearedByTheNextAttempt) {
  struct Case {
    const char* name;
    int start;
    int deleted;
    int startAfter;
  };
  for (const Case& c : {Case{"a lower node moves the start down", 3, 1, 2},
                        Case{"a higher node leaves it", 1, 3, 1},
                        Case{"its own node marks it deleted", 3, 3, CarEdit::kDeletedLinkStart}}) {
    SCOPED_TRACE(c.name);
    EditorScene scene;
    // The nodes are 2 units apart, far beyond the picking reach of 0.2, so each click can meet
    // only the node meant.
    scene.truss->nodePosition = {{-3, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    scene.truss->nodeMass = {1, 1, 1, 1};
    scene.edit->isEditMode = true;
    scene.edit->isAddingLink = true;
    scene.PointAt(scene.truss->nodePosition[c.start]);
    scene.Click();
    ASSERT_EQ(scene.edit->linkStartNode(), c.start);
    scene.edit->DeleteNode(c.deleted);
    EXPECT_EQ(scene.edit->linkStartNode(), c.startAfter);
  }

  // The last node, as the pending start, deleted: the next attempt adds nothing and clears it.
  EditorScene scene;
  scene.truss->nodePosition = {{-1, 0, 0}, {1, 0, 0}};
  scene.truss->nodeMass = {1, 1};
  scene.edit->isEditMode = true;
  scene.edit->isAddingLink = true;
  scene.PointAt({1, 0, 0});
  scene.Click();
  ASSERT_EQ(scene.edit->linkStartNode(), 1);
  scene.edit->DeleteNode(1);
  scene.edit->isAddingLink = false;
  scene.edit->isAddingNode = true;  // a new node 1 where the old one was
  // The pointer has not moved, so this node lands at (1, 0, 0) and takes the freed index 1. Had
  // the old start index been kept, the next click would link this unrelated node to node 0.
  scene.Click();
  ASSERT_EQ(scene.truss->nodeCount(), 2);
  scene.edit->isAddingNode = false;
  scene.edit->isAddingLink = true;
  scene.PointAt({-1, 0, 0});
  scene.Click();
  EXPECT_EQ(scene.truss->linkCount(), 0);
  // Still -1 and not 0: this click on node 0 only cleared the marker. It takes another click to
  // choose a start.
  EXPECT_EQ(scene.edit->linkStartNode(), -1);
}

TEST(CarEdit, KeysSwitchModesOnlyInEditModeAndLogTheNewState) {
  EditorScene scene;
  engine::LogCapture log;
  scene.Key(KeyCode::N);  // outside edit mode: nothing reads the keys
  EXPECT_FALSE(scene.edit->isAddingNode);

  scene.edit->isEditMode = true;
  scene.Key(KeyCode::N);
  EXPECT_TRUE(scene.edit->isAddingNode);
  // The two add modes exclude each other, so L switches node mode off as it switches link mode on.
  // The expected log shows that only the mode being switched on gets a line.
  scene.Key(KeyCode::L);
  EXPECT_FALSE(scene.edit->isAddingNode);
  EXPECT_TRUE(scene.edit->isAddingLink);
  scene.Key(KeyCode::L);
  EXPECT_FALSE(scene.edit->isAddingLink);
  scene.Key(KeyCode::N);
  scene.Key(KeyCode::E);
  EXPECT_FALSE(scene.edit->isEditMode);
  EXPECT_TRUE(scene.edit->isAddingNode);  // E leaves the add modes as they are
  scene.Key(KeyCode::E);
  EXPECT_FALSE(scene.edit->isEditMode);  // E never switches edit mode on
  EXPECT_EQ(LinesWith(log, "Add"), (std::vector<std::string>{"Add node mode: ON", "Add link mode: ON",
                                                              "Add link mode: OFF", "Add node mode: ON"}));
  // One line only: the second E came outside edit mode and logged nothing.
  EXPECT_EQ(LinesWith(log, "Edit mode"), (std::vector<std::string>{"Edit mode: OFF"}));
}

TEST(CarEdit, DeleteKeyRemovesTheSelectionAndCtrlSSavesToTheDataFolder) {
  EditorScene scene;
  scene.edit->CreateBasicCarFrame();
  scene.edit->isEditMode = true;
  scene.edit->selectedLinkIndex = 4;
  scene.Key(KeyCode::Delete);
  EXPECT_EQ(scene.truss->linkCount(), 27);

  const auto file = scene.dataDir() / "trusses" / "edited.truss.json";
  scene.Key(KeyCode::S);  // S alone does not save
  EXPECT_FALSE(std::filesystem::exists(file));
  // Hold keeps the control key down while S is pressed, and it is let go afterwards. Checking
  // first that the file is absent makes its later presence proof of this save.
  scene.Hold(KeyCode::LeftControl, true);
  scene.Key(KeyCode::S);
  scene.Hold(KeyCode::LeftControl, false);
  ASSERT_TRUE(std::filesystem::exists(file));
  auto saved = LoadTrussFile(file);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->nodeCount(), 16);
  EXPECT_EQ(saved->linkCount(), 27);
}

// A GizmoRecorder holds what is drawn at the time it is made, so each state is set up before a new
// recorder is created.
TEST(CarEdit, GizmosDrawNodesLinksPendingLinkAndSetNodesInTheirColours) {
  EditorScene scene;
  scene.truss->nodePosition = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  scene.truss->nodeMass = {1, 1, 1};
  scene.truss->SetLinkCount(3);
  scene.truss->linkNodes = {0, 1, 1, 2, 2, 7};  // the last names no node: not drawn
  scene.truss->nodesSet = {{"A", {0, 9, 2}}, {"B", {2}}};
  CarEdit& e = *scene.edit;
  e.selectedNodeIndex = 1;
  e.selectedLinkIndex = 1;

  GizmoRecorder gizmos;
  const auto spheres = gizmos.Of(GizmoRecorder::Kind::Sphere);
  ASSERT_EQ(spheres.size(), 3u);
  EXPECT_EQ(spheres[0].color, e.nodeColor);
  EXPECT_EQ(spheres[1].color, e.selectedNodeColor);
  EXPECT_EQ(authoring_test::Radius(spheres[1]), 0.1f);
  const auto lines = gizmos.Of(GizmoRecorder::Kind::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].color, e.linkColor);
  EXPECT_EQ(lines[1].color, e.selectedLinkColor);
  const auto wires = gizmos.Of(GizmoRecorder::Kind::WireSphere);
  // Set A gives nodes 0 and 2, and set B gives node 2 again, so wires[2] is B's circle at (0, 1,
  // 0).
  ASSERT_EQ(wires.size(), 3u);  // node 2 once per set; index 9 skipped
  EXPECT_EQ(wires[2].a, glm::vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(authoring_test::Radius(wires[0]), 0.15f);
  EXPECT_EQ(wires[0].color, e.connectorColor);

  // A pending link start in add-link mode: a line from it to the pointer's hit.
  e.isEditMode = true;
  e.isAddingLink = true;
  scene.PointAt({1, 0, 0});
  // This click selects node 1 and clears the link selection, so the only line in the selected
  // colour afterwards is the pending one.
  scene.Click();
  ASSERT_EQ(e.linkStartNode(), 1);
  scene.PointAt({2, 2, 0});
  scene.Frame();
  e.showNodes = false;
  e.showConnectors = false;
  GizmoRecorder withPending;
  // With nodes and set markers hidden, the two valid links come first and the pending line last.
  ASSERT_EQ(withPending.shapes.size(), 3u);
  EXPECT_EQ(withPending.shapes[2].color, e.selectedLinkColor);
  EXPECT_EQ(withPending.shapes[2].a, glm::vec3(1, 0, 0));
  ExpectNear(withPending.shapes[2].b, {2, 2, 0});

  e.currentTruss = nullptr;
  GizmoRecorder none;
  EXPECT_TRUE(none.shapes.empty());
}

}  // namespace
