/*
 * Drives TrussVisualizerScreenSpace the way a user would, with a real camera, canvas and templates
 * and with pointer input fed in frame by frame. The fixture builds the scene and leaves the
 * visualiser inactive, so a test can change its references before Start activates it and runs one
 * frame. From then on, clicks and rectangles change the selection, the handle moves the selected
 * nodes, and toggles hide buttons and lines. Nodes and link lines are addressed by global indices
 * counted across the trusses, and results are read from the truss arrays, the user interface
 * objects and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/GameRegistration.h"
#include "game/authoring/GizmoPlane.h"
#include "game/authoring/TrussVisualizerScreenSpace.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "tests/support/TempDir.h"

namespace {

using Norvane::QB_SoftBody;
using PlaneType = GizmoPlane::PlaneType;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

/// `count` nodes along x at spacing 1 starting at `first`, chained by count - 1 links.
std::shared_ptr<OvTruss> Chain(int count, const glm::vec3& first) {
  // With a count of 3 this makes nodes at first, first + 1 and first + 2 along x, and the links
  // 0-1 and 1-2.
  auto t = OvTruss::CreateAsset();
  t->SetNodeCount(count);
  for (int i = 0; i < count; ++i) {
    t->nodePosition[static_cast<std::size_t>(i)] = first + glm::vec3(static_cast<float>(i), 0, 0);
    t->nodeMass[static_cast<std::size_t>(i)] = 2.5f;
  }
  t->SetLinkCount(count - 1);
  for (int j = 0; j + 1 < count; ++j) {
    // A link takes two neighbouring entries, 2j and 2j + 1.
    t->linkNodes[static_cast<std::size_t>(2 * j)] = j;
    t->linkNodes[static_cast<std::size_t>(2 * j + 1)] = j + 1;
    t->linkLength[static_cast<std::size_t>(j)] = 1.0f;
  }
  return t;
}

/// The shipped node-button and handle templates, a camera 10 m behind the origin looking along
/// +z, an overlay canvas with the selection image, the links toggle and the toggle container, and
/// soft bodies: truss 0 (3 nodes at x = 0..2, y = 0), a body without truss, truss 2 (2 nodes at
/// x = 0..1, y = 1) on a body placed far from the origin.
class VisualiserFixture : public ::testing::Test {
 protected:
  // The order matters: component types are registered first, then the runtime is made, then the
  // content module with the game's loaders is installed, and only after that can the templates and
  // materials be loaded.
  VisualiserFixture() {
    engine::RegisterEngineComponents(registry_);
    RegisterGameComponents(registry_);
    runtime_ = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = data_.path()});
    RegisterGameLoaders(engine::ContentModule::Install(*runtime_, registry_));

    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    // The tag marks this camera as the main one; the visualiser is given no camera reference here.
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<engine::Camera>();
    engine::GameObject::Create("Managers").AddComponent<Norvane::QB_SoftBodyManager>();

    engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
    engine::RectTransform::Of(canvasObject);
    canvas = &canvasObject.AddComponent<engine::Canvas>();
    engine::GameObject& rect = engine::GameObject::Create("SelectionRect");
    engine::RectTransform::Of(rect);
    rect.transform().SetParent(&canvasObject.transform(), false);
    selection = &rect.AddComponent<engine::Image>();
    engine::GameObject& links = engine::GameObject::Create("LinksToggle");
    engine::RectTransform::Of(links);
    links.transform().SetParent(&canvasObject.transform(), false);
    linksToggle = &links.AddComponent<engine::Toggle>();
    engine::GameObject& container = engine::GameObject::Create("Toggles");
    container.transform().SetParent(&canvasObject.transform(), false);
    toggleContainer = &engine::RectTransform::Of(container);

    // Truss 0 takes global nodes 0 to 2 and truss 2 takes nodes 3 and 4. The body without a truss
    // uses up no node index but keeps its place in the list, so the second chain is still number
    // 2.
    bodies.push_back(&Body("A", Chain(3, {0, 0, 0}), {0, 0, 0}));
    bodies.push_back(&engine::GameObject::Create("NoTruss").AddComponent<QB_SoftBody>());
    bodies.push_back(&Body("B", Chain(2, {0, 1, 0}), {40, 0, 40}));

    engine::GameObject& object = engine::GameObject::Create("Visualiser");
    // Inactive until Start, because the references are assigned after the component is added and a
    // test may still clear some of them.
    object.SetActive(false);
    visualiser = &object.AddComponent<TrussVisualizerScreenSpace>();
    for (QB_SoftBody* b : bodies) visualiser->softBodies.emplace_back(b);
    visualiser->canvas = canvas;
    visualiser->nodeUIPrefab =
        engine::Resources::Load<engine::Template>("templates/authoring/node-button.template.json");
    visualiser->gizmoPrefab =
        engine::Resources::Load<engine::Template>("templates/authoring/gizmo-handle.template.json");
    visualiser->highlightLinkMaterial =
        engine::Resources::Load<engine::Material>("meshes/truss-link-highlight.material.json");
    visualiser->defaultLinkMaterial =
        engine::Resources::Load<engine::Material>("meshes/truss-link.material.json");
    visualiser->selectionRectImage = selection;
    visualiser->linksToggle = linksToggle;
    visualiser->toggleContainer = toggleContainer;
  }

  // The truss is set while the object is inactive, so the body has it when it is activated.
  QB_SoftBody& Body(const std::string& name, std::shared_ptr<OvTruss> truss, const glm::vec3& at) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetActive(false);
    object.transform().SetPosition(at);
    auto& body = object.AddComponent<QB_SoftBody>();
    body.truss = std::move(truss);
    object.SetActive(true);
    return body;
  }

  // Activation and one frame are both needed before buttons, lines and toggles can be checked.
  void Start() {
    visualiser->gameObject().SetActive(true);
    Frame();
  }
  void Frame() { runtime_->Tick(0.02f); }
  OvTruss& Truss(int t) { return *visualiser->Trusses()[static_cast<std::size_t>(t)]; }
  // Drops the depth, leaving the pixel position that the pointer functions take.
  glm::vec2 Screen(const glm::vec3& world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
  void PointerTo(const glm::vec2& screen) { engine::Input::Module().SetPointer(screen); }
  // Runs a frame after the change, so a press and a release are seen in separate frames instead of
  // cancelling out.
  void Button(bool down) {
    engine::Input::Module().SetMouseButton(0, down);
    Frame();
  }
  /// Press at `from`, drag to `to`, release there.
  void DragRectangle(const glm::vec2& from, const glm::vec2& to) {
    // Takes three frames: press at the start, movement with the button held, release at the end.
    // Without the middle frame the visualiser would not see a drag in progress.
    PointerTo(from);
    Button(true);
    PointerTo(to);
    Frame();
    Button(false);
  }
  // The argument is the global node index, not the index within a truss.
  engine::Color ButtonColour(int g) const {
    return visualiser->NodeButton(g)->GetComponent<engine::Image>()->color();
  }
  std::vector<int> Selected() const { return visualiser->GetSelectedNodeIndices(); }

  // The data folder and the registry are declared before the runtime that uses them, so they
  // outlive it when the fixture is destroyed. The raw pointers below do not own what they point
  // to.
  testing_support::TempDir data_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Runtime> runtime_;
  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Image* selection = nullptr;
  engine::Toggle* linksToggle = nullptr;
  engine::RectTransform* toggleContainer = nullptr;
  std::vector<QB_SoftBody*> bodies;
  TrussVisualizerScreenSpace* visualiser = nullptr;
};

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};

TEST_F(VisualiserFixture, BuildsButtonsLinesAndTogglesWithGlobalIndices) {
  // Started before Start, since the message about the body without a truss comes while the
  // visualiser sets itself up.
  engine::LogCapture log;
  Start();
  ASSERT_TRUE(visualiser->started());
  EXPECT_TRUE(log.Contains("SoftBody 1 has no valid OvTruss!"));
  // 3 + 2 nodes and 2 + 1 links; the body without a truss adds none.
  ASSERT_EQ(visualiser->nodeButtonCount(), 5);
  ASSERT_EQ(visualiser->linkLineCount(), 3);
  // Global node 3 is the first node of truss 2, and its label uses the global number.
  EXPECT_EQ(visualiser->NodeButton(3)->GetComponentInChildren<engine::Text>()->text(), "Node 3");
  EXPECT_EQ(ButtonColour(3), kWhite);
  EXPECT_EQ(visualiser->LinkLine(0)->gameObject().name(), "Link_0_0");
  EXPECT_EQ(visualiser->LinkLine(2)->gameObject().name(), "Link_2_0");
  // At the start truss 0 has the highlight material on its lines, and the other truss has the
  // default one.
  EXPECT_EQ(visualiser->LinkLine(0)->sharedMaterial(), visualiser->highlightLinkMaterial);
  EXPECT_EQ(visualiser->LinkLine(1)->sharedMaterial(), visualiser->highlightLinkMaterial);
  EXPECT_EQ(visualiser->LinkLine(2)->sharedMaterial(), visualiser->defaultLinkMaterial);
  EXPECT_EQ(visualiser->LinkLine(2)->startWidth(), 0.01f);
  EXPECT_TRUE(visualiser->LinkLine(2)->useWorldSpace());
  // Truss coordinates, not the body placed at (40, 0, 40).
  ExpectNear(visualiser->LinkLine(2)->positions()[1], {1, 1, 0});
  // The slot without a truss has no toggle, and the next one is still found under 2, not 1.
  EXPECT_EQ(visualiser->TrussToggle(1), nullptr);
  engine::Toggle* toggle = visualiser->TrussToggle(2);
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->gameObject().name(), "Truss_2_Toggle");
  EXPECT_EQ(toggle->gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text(),
            "Truss 2");
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
  EXPECT_FALSE(selection->gameObject().activeSelf());
  EXPECT_EQ(selection->color(), (engine::Color{0, 0, 1, 0.3f}));
  // Each button sits at its node's projection, in canvas units.
  glm::vec2 local(0.0f);
  // Null stands for the camera because an overlay canvas is not seen through one.
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      engine::RectTransform::Of(canvas->gameObject()), Screen({0, 1, 0}), nullptr, local));
  const glm::vec2 placed = engine::RectTransform::Of(*visualiser->NodeButton(3)).anchoredPosition();
  EXPECT_NEAR(placed.x, local.x, 1e-3f);
  EXPECT_NEAR(placed.y, local.y, 1e-3f);
}

TEST_F(VisualiserFixture, MissingReferencesLeaveItInert) {
  // Two references are cleared to show that they are named together in a single error rather than
  // one error each.
  visualiser->linksToggle.reset();
  visualiser->defaultLinkMaterial.reset();
  engine::LogCapture log;
  Start();
  EXPECT_FALSE(visualiser->started());
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("linksToggle, defaultLinkMaterial is not assigned!"));
  EXPECT_EQ(visualiser->nodeButtonCount(), 0);
  // The rectangle starts at a corner and is large, so an empty selection shows that input is
  // ignored altogether after the failed start.
  DragRectangle({0, 0}, {2000, 2000});
  EXPECT_TRUE(Selected().empty());
}

TEST_F(VisualiserFixture, ClickingTwiceSelectsThenDeselects) {
  Start();
  engine::LogCapture log;
  visualiser->OnNodeClicked(4);
  // Node 4 is the second node of truss 2, at (1,1,0) in truss coordinates. The handle appears
  // there, not near the body at (40,0,40).
  EXPECT_EQ(Selected(), std::vector<int>{4});
  EXPECT_EQ(ButtonColour(4), kRed);
  EXPECT_TRUE(log.Contains("Node 4 selected! Mass: 2.5"));
  // The handle exists right after the click, without a frame in between.
  ASSERT_NE(visualiser->GizmoInstance(), nullptr);
  ExpectNear(visualiser->GizmoInstance()->transform().position(), {1, 1, 0});
  visualiser->OnNodeClicked(4);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(ButtonColour(4), kWhite);
  EXPECT_TRUE(log.Contains("Node 4 deselected!"));
  // The handle of an empty selection is checked after a frame has passed.
  Frame();
  EXPECT_EQ(visualiser->GizmoInstance(), nullptr);
}

TEST_F(VisualiserFixture, RectangleIncludesLeftAndBottomEdgesOnly) {
  Start();
  const glm::vec2 n0 = Screen({0, 0, 0});
  const glm::vec2 n1 = Screen({1, 0, 0});
  const glm::vec2 n3 = Screen({0, 1, 0});
  // From exactly node 0 (left and bottom edges) to exactly node 1's x and node 3's y.
  DragRectangle(n0, glm::vec2(n1.x, n3.y));
  // Node 1 lies on the right edge, node 3 on the top edge and node 4 on the corner of both, so all
  // three are left out. With half-open edges, two rectangles side by side would not both take a
  // node on their common border.
  EXPECT_EQ(Selected(), std::vector<int>{0});
  // A rectangle keeps its selection and only adds to it; a zero-width one selects nothing.
  DragRectangle(glm::vec2(n1.x - 1, n1.y - 1), glm::vec2(n1.x + 1, n1.y + 1));
  // The box of two pixels around node 1 does not contain node 0, so node 0 can only be there from
  // the earlier drag.
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
  // Left and right edge have the same x. A node would have to be at or past it and also before it,
  // so nothing fits, not even node 3 lying exactly on it.
  DragRectangle(glm::vec2(n3.x, n3.y - 5), glm::vec2(n3.x, n3.y + 5));
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
  EXPECT_EQ(ButtonColour(1), kRed);
  ASSERT_NE(visualiser->GizmoInstance(), nullptr);
  // A press and release without movement in empty space clears.
  PointerTo({5, 5});
  Button(true);
  Button(false);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(ButtonColour(0), kWhite);
}

TEST_F(VisualiserFixture, HandleDragMovesSelectionInItsPlaneAndStartsNoRectangle) {
  Start();
  visualiser->OnNodeClicked(0);
  visualiser->OnNodeClicked(1);
  // Lets the handle settle at the middle of the two selected nodes, x = (0 + 1) / 2 = 0.5.
  Frame();
  engine::GameObject* gizmo = visualiser->GizmoInstance();
  ASSERT_NE(gizmo, nullptr);
  ExpectNear(gizmo->transform().position(), {0.5f, 0, 0});
  // Drag the XY handle with the pointer.
  engine::Transform* xy = gizmo->transform().Find("XY");
  ASSERT_NE(xy, nullptr);
  PointerTo(Screen(xy->position()));
  Button(true);
  // The press landed on the handle, so the handle takes it and no selection rectangle may begin.
  EXPECT_FALSE(visualiser->isDraggingSelection());
  // The target is a world offset projected to the screen. The camera looks along z, so the XY
  // plane faces it and the pointer movement turns back into the same (0.5, 0.25).
  PointerTo(Screen(xy->position() + glm::vec3(0.5f, 0.25f, 0)));
  Frame();
  EXPECT_TRUE(visualiser->isDraggingGizmo());
  ExpectNear(gizmo->transform().position(), {0.5f, 0, 0});  // the handle stays put during a drag
  Button(false);
  EXPECT_FALSE(visualiser->isDraggingGizmo());
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));  // the release cleared nothing
  // The tolerance is wider here because the offset went to pixels and back.
  ExpectNear(Truss(0).nodePosition[0], {0.5f, 0.25f, 0}, 1e-3f);
  ExpectNear(Truss(0).nodePosition[1], {1.5f, 0.25f, 0}, 1e-3f);
  // Node 2 is not selected, so it stays where it was.
  ExpectNear(Truss(0).nodePosition[2], {2, 0, 0});

  // Each plane type keeps its own axis, and the nodes keep their arrangement.
  const struct {
    PlaneType type;
    int fixedAxis;
  } cases[] = {{PlaneType::XY, 2}, {PlaneType::XZ, 1}, {PlaneType::YZ, 0}};
  // The starting positions are read again in every pass. Offsets count from the beginning of a
  // drag, so a pass has to end its drag or the next one would still measure from the older start.
  for (const auto& c : cases) {
    Frame();
    const glm::vec3 before0 = Truss(0).nodePosition[0];
    const glm::vec3 before1 = Truss(0).nodePosition[1];
    visualiser->MoveSelectedNodes(c.type, {0.3f, -0.7f, 1.1f});
    // The second call replaces the first instead of adding to it: on XY, node 1 ends 0.6 and -1.4
    // from its start, not 0.9 and -2.1.
    visualiser->MoveSelectedNodes(c.type, {0.6f, -1.4f, 2.2f});  // the total since the press
    // Compared exactly, without a tolerance, because the component across the plane must not be
    // changed at all.
    EXPECT_EQ(Truss(0).nodePosition[0][c.fixedAxis], before0[c.fixedAxis]);
    // The nodes began 1 apart, and one common offset keeps that distance.
    EXPECT_NEAR(glm::distance(Truss(0).nodePosition[0], Truss(0).nodePosition[1]), 1.0f, 1e-4f);
    glm::vec3 want = before1 + glm::vec3(0.6f, -1.4f, 2.2f);
    want[c.fixedAxis] = before1[c.fixedAxis];
    ExpectNear(Truss(0).nodePosition[1], want);
    // A press and release on the handle ends the drag (and moves nothing: its step is zero); the
    // handle then follows the selection again.
    PointerTo(Screen(visualiser->GizmoInstance()->transform().Find("XY")->position()));
    Button(true);
    Button(false);
    EXPECT_FALSE(visualiser->isDraggingGizmo());
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    Frame();
  }
}

TEST_F(VisualiserFixture, LinksToggleAndTrussTogglesBothGateLines) {
  Start();
  engine::Toggle& truss0 = *visualiser->TrussToggle(0);
  linksToggle->SetIsOn(false);
  EXPECT_FALSE(visualiser->LinkLine(0)->enabled());
  // Switching the truss off and on again must not bring its lines back while the links toggle is
  // still off. A line shows when both toggles are on.
  truss0.SetIsOn(false);
  truss0.SetIsOn(true);
  EXPECT_FALSE(visualiser->LinkLine(0)->enabled());
  truss0.SetIsOn(false);
  EXPECT_FALSE(visualiser->NodeButton(0)->activeSelf());
  // The reverse order: the links are on again but truss 0 is off, so its line stays hidden while
  // that of truss 2 returns.
  linksToggle->SetIsOn(true);
  EXPECT_FALSE(visualiser->LinkLine(0)->enabled());
  EXPECT_TRUE(visualiser->LinkLine(2)->enabled());

  // Hidden nodes are still selected by a rectangle and move with the handle.
  DragRectangle(Screen({-0.5f, -0.5f, 0}), Screen({0.5f, 0.5f, 0}));
  // The rectangle reaches half a unit around node 0, which leaves out node 1 at x = 1 and node 3
  // at y = 1.
  EXPECT_EQ(Selected(), std::vector<int>{0});
  // XZ leaves y alone, so the whole offset along z reaches the node.
  visualiser->MoveSelectedNodes(PlaneType::XZ, {0, 0, 2});
  ExpectNear(Truss(0).nodePosition[0], {0, 0, 2});

  // A refresh keeps the truss toggle's state (and empties the selection).
  visualiser->RefreshVisualization();
  Frame();
  ASSERT_NE(visualiser->TrussToggle(0), nullptr);
  // The toggle is looked up again rather than taken from truss0, since the refresh may have built
  // a new one. Its off state has to reach the new button and line as well.
  EXPECT_FALSE(visualiser->TrussToggle(0)->isOn());
  EXPECT_FALSE(visualiser->NodeButton(0)->activeSelf());
  EXPECT_FALSE(visualiser->LinkLine(0)->enabled());
  EXPECT_TRUE(visualiser->NodeButton(3)->activeSelf());
  EXPECT_TRUE(Selected().empty());
}

TEST_F(VisualiserFixture, NodesBeyondTheCurrentArraysAreSkipped) {
  Start();
  visualiser->OnNodeClicked(2);
  // Shrinking the arrays while node 2 is selected leaves the selection with an index past the end.
  Truss(0).SetNodeCount(2);  // node 2 is gone; its button and index stay until a refresh
  // The link from node 1 to node 2 goes too, as one of its ends no longer exists.
  Truss(0).SetLinkCount(1);
  Frame();
  // The selected node has no position any more, so the move must skip it, and 99 belongs to no
  // button, so that click is ignored.
  visualiser->MoveSelectedNodes(PlaneType::XY, {1, 1, 0});
  visualiser->OnNodeClicked(99);
  // The stale index stays selected; it is skipped where it is used rather than removed.
  EXPECT_EQ(Selected(), std::vector<int>{2});
  visualiser->RefreshVisualization();
  // The refresh counts from the current arrays: 2 + 2 nodes and 1 + 1 links.
  EXPECT_EQ(visualiser->nodeButtonCount(), 4);
  EXPECT_EQ(visualiser->linkLineCount(), 2);
}

}  // namespace
