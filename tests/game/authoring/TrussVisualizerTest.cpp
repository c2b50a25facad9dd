/*
 * Draws soft-body trusses as top-view pictures on a 100 x 100 UI image and checks the bounds,
 * texture size, line pixels and alpha by height. The tests build a small truss, hang it on a child
 * of a car object and hand that car to the visualiser, then read back the image's colour and
 * sprite and the texture. The drawing helpers are also called directly on plain pixel arrays, so
 * line shapes can be compared pixel by pixel. A transparent image stands for "no car", a white
 * tint for a finished drawing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/authoring/TrussVisualizer.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "tests/support/TempDir.h"

namespace {

using Pixels = std::vector<engine::Color>;
using Point = std::pair<int, int>;

// Turns a row-major pixel array into the set of (x, y) points with non-zero alpha: with width 40,
// index 410 gives (10, 10). It works only on arrays that start at alpha 0 and are drawn on with a
// visible colour, because a pixel painted with alpha 0 would not show up.
std::set<Point> Painted(const Pixels& pixels, int width) {
  std::set<Point> out;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i].a != 0.0f) out.insert({static_cast<int>(i) % width, static_cast<int>(i) / width});
  }
  return out;
}

/// Nodes spanning X -1..1 and Z -2..2 (heights 0 and 1), a square of four links and a diagonal.
std::shared_ptr<OvTruss> Diamond() {
  auto t = OvTruss::CreateAsset();
  t->SetNodeCount(4);
  t->nodePosition = {{-1, 0, -2}, {1, 0, -2}, {1, 1, 2}, {-1, 1, 2}};
  t->nodeMass = {1, 1, 1, 1};
  t->SetLinkCount(5);
  // Flat list of node pairs, two entries a link: 0-1, 1-2, 2-3 and 3-0 are the sides and 0-2 the
  // diagonal. Its length has to stay twice the link count, here 10 for 5.
  t->linkNodes = {0, 1, 1, 2, 2, 3, 3, 0, 0, 2};
  return t;
}

/// A runtime with a 100 x 100 UI image carrying the visualiser.
class SpriteFixture : public ::testing::Test {
 protected:
  SpriteFixture()
      : runtime_(engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(),
                                        .dataFolder = data_.path()}) {
    engine::GameObject& object = engine::GameObject::Create("TopView");
    engine::RectTransform::Of(object).SetSizeDelta({100, 100});
    image = &object.AddComponent<engine::Image>();
    // An opaque grey set before the visualiser is added, so the transparent colour seen by the
    // first test can only come from the visualiser itself.
    image->SetColor(engine::Color{0.3f, 0.3f, 0.3f, 1.0f});
    visualizer = &object.AddComponent<TrussVisualizer>();
  }

  // Builds a car whose soft body sits on a child and returns the root, so the visualiser has to
  // look below the object it is given.
  engine::GameObject& Car(std::shared_ptr<OvTruss> truss) {
    // The manager is created once per runtime; a second car in the same test reuses it.
    if (!engine::FindObjectOfType<Norvane::QB_SoftBodyManager>())
      engine::GameObject::Create("Managers").AddComponent<Norvane::QB_SoftBodyManager>();
    engine::GameObject& car = engine::GameObject::Create("Car");
    engine::GameObject& child = engine::GameObject::Create("Body");
    child.transform().SetParent(&car.transform(), false);
    child.transform().SetPosition({100, 5, 100});  // ignored: the picture is in truss coordinates
    // The child stays inactive while the soft body is added and given its truss, so the body
    // becomes active with the truss already in place.
    child.SetActive(false);
    child.AddComponent<Norvane::QB_SoftBody>().truss = std::move(truss);
    child.SetActive(true);
    return car;
  }

  // Declared before the runtime because members are built in order: the constructor passes this
  // folder's path to the runtime, and the folder is removed only after the runtime has ended.
  testing_support::TempDir data_;
  engine::Runtime runtime_;
  engine::Image* image = nullptr;
  TrussVisualizer* visualizer = nullptr;
};

TEST_F(SpriteFixture, AtCreationTheImageIsTransparentWithoutSprite) {
  EXPECT_EQ(image->color(), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(image->sprite(), nullptr);
  EXPECT_TRUE(image->preserveAspect());
  // An object without soft bodies leaves the image without a sprite, the same state as at
  // creation.
  visualizer->GenerateTrussSprite(&engine::GameObject::Create("NoBodies"));
  EXPECT_EQ(image->sprite(), nullptr);
}

TEST_F(SpriteFixture, ExampleBoundsTextureSizeAndNodePoint) {
  visualizer->GenerateTrussSprite(&Car(Diamond()));
  EXPECT_EQ(image->color(), (engine::Color{1, 1, 1, 1}));
  // These bounds are the bare node extents in X and Z; the margin used for drawing is not part of
  // them.
  EXPECT_EQ(visualizer->originalMin(), glm::vec2(-1, -2));
  EXPECT_EQ(visualizer->originalMax(), glm::vec2(1, 2));
  ASSERT_TRUE(visualizer->texture());
  // The padded truss measures 2.4 x 4.8, an aspect of 0.5, so a height of 100 gives a width of 50.
  EXPECT_EQ(visualizer->texture()->width(), 50);
  EXPECT_EQ(visualizer->texture()->height(), 100);
  EXPECT_EQ(visualizer->texture()->format(), engine::TextureFormat::ARGB32);
  EXPECT_FALSE(visualizer->texture()->mipChain());
  ASSERT_EQ(image->sprite(), visualizer->sprite());
  EXPECT_NEAR(image->sprite()->pixelsPerUnit(), 100.0f / 4.8f, 1e-3f);
  EXPECT_EQ(image->sprite()->rect().width, 50.0f);
  // The bounds passed here hold a tenth of the extent on each side: 2 x 4 grows to 2.4 x 4.8 and
  // the minimum moves to (-1.2, -2.4). Positions scale to the last pixel index, hence 49 and 99
  // rather than 50 and 100 in the expected values.
  const glm::vec2 p = TrussVisualizer::WorldToTexture({-1, 0, -2}, {-1.2f, -2.4f}, {2.4f, 4.8f}, 50, 100);
  EXPECT_NEAR(p.x, 49 * 0.2f / 2.4f, 1e-4f);
  EXPECT_NEAR(p.y, 99 * 0.4f / 4.8f, 1e-4f);
  EXPECT_NEAR(p.x, 4.08f, 0.01f);
  EXPECT_NEAR(p.y, 8.25f, 0.01f);
  // Heights 0 and 1: the bottom link at alpha 0.2, the top one at 1, the sides in between.
  const engine::Color bottom = visualizer->texture()->GetPixel(25, 8);
  const engine::Color top = visualizer->texture()->GetPixel(25, 91);
  EXPECT_NEAR(bottom.a, 0.2f, 0.01f);
  EXPECT_NEAR(top.a, 1.0f, 0.01f);
  // Each distinct node position is mapped once although every node serves several links.
  EXPECT_EQ(visualizer->texturePointsComputed(), 4);
}

TEST_F(SpriteFixture, ThickLineCoversItsQuadAndCaps) {
  Pixels pixels(40 * 30);
  const engine::Color white{1, 1, 1, 1};
  TrussVisualizer::DrawLine(pixels, 40, 30, {10, 10}, {20, 10}, white, 2.0f);
  std::set<Point> want;
  // With thickness 2 the quad reaches from y 9 to y 11, but centres lying on its outer edges are
  // not painted, which leaves row 10. The caps of radius 1 add (9, 10) and (21, 10) at the ends
  // and the four points above and below the end points.
  for (int x = 9; x <= 21; ++x) want.insert({x, 10});
  for (const Point& p : {Point{10, 9}, Point{10, 11}, Point{20, 9}, Point{20, 11}}) want.insert(p);
  EXPECT_EQ(Painted(pixels, 40), want);  // (15, 10), on the quad's diagonal, is painted too

  // A diagonal link: its quad's own diagonal holds pixel centres and they are painted.
  Pixels diagonal(40 * 40);
  // The quad's centre is (15, 15), where both of its diagonals meet, so a fill made of two
  // triangles that left out their shared edge would show a hole there.
  TrussVisualizer::FillQuad(diagonal, 40, 40, {0, 10}, {10, 0}, {30, 20}, {20, 30}, white);
  EXPECT_EQ(diagonal[15 * 40 + 15].a, 1.0f);
  EXPECT_EQ(diagonal[10 * 40 + 0].a, 0.0f);  // a corner lies on the outer edges

  // Both ends on one point: only the round cap, a disc of radius 1.
  Pixels dot(40 * 30);
  TrussVisualizer::DrawLine(dot, 40, 30, {5, 5}, {5, 5}, white, 2.0f);
  // A distance of exactly 1 belongs to the disc, while a corner such as (4, 4), at about 1.41,
  // does not; that leaves a plus shape.
  EXPECT_EQ(Painted(dot, 40), (std::set<Point>{{5, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}}));

  // Writes replace: the later colour wins; drawing at the border stays inside the array.
  const engine::Color red{1, 0, 0, 0.5f};
  TrussVisualizer::DrawLine(pixels, 40, 30, {15, 0}, {15, 29}, red, 2.0f);
  // The pixel was white from the first line. It now holds red with alpha 0.5 exactly, so nothing
  // is blended with the old value.
  EXPECT_EQ(pixels[10 * 40 + 15], red);
  TrussVisualizer::DrawLine(pixels, 40, 30, {-5, -5}, {45, 35}, red, 6.0f);
}

TEST_F(SpriteFixture, OneHeightGivesTheLowestAlpha) {
  auto flat = Diamond();
  // With one height the range from lowest to highest is zero, so the alpha cannot come from a
  // division by it.
  for (auto& p : flat->nodePosition) p.y = 3;
  visualizer->lineColor = {1, 0.5f, 0, 0.5f};
  visualizer->GenerateTrussSprite(&Car(flat));
  // The factor by height runs from 0.2 to 1 and multiplies the line colour's own alpha: 0.5 * 0.2
  // = 0.1.
  const engine::Color c = visualizer->GetColorForHeight(3, 3, 3);
  EXPECT_EQ(c, (engine::Color{1, 0.5f, 0, 0.5f * 0.2f}));
  // The tolerance covers the 8 bits a channel of the texture, which cannot hold 0.1 exactly.
  EXPECT_NEAR(visualizer->texture()->GetPixel(25, 91).a, 0.1f, 0.01f);
  // Heights outside the range clamp.
  EXPECT_FLOAT_EQ(visualizer->GetColorForHeight(-10, 0, 1).a, 0.1f);
  EXPECT_FLOAT_EQ(visualizer->GetColorForHeight(10, 0, 1).a, 0.5f);
}

TEST_F(SpriteFixture, NodesWithoutLinksGiveAVisibleTransparentSprite) {
  auto bare = Diamond();
  bare->SetLinkCount(0);
  // Bounds come from the nodes, so a truss without links still gets a texture and a sprite; the
  // picture just has nothing painted in it.
  visualizer->GenerateTrussSprite(&Car(bare));
  EXPECT_EQ(image->color(), (engine::Color{1, 1, 1, 1}));
  ASSERT_TRUE(image->sprite());
  for (const engine::Color32& p : visualizer->texture()->pixels32()) ASSERT_EQ(p.a, 0);
}

TEST_F(SpriteFixture, BlankArrayIsReusedUntilTheSizeChanges) {
  engine::GameObject& car = Car(Diamond());
  visualizer->GenerateTrussSprite(&car);
  // The address is kept so that a reallocated array can be told from a reused one, next to the
  // allocation counter.
  const engine::Color* blank = visualizer->clearPixels().data();
  const auto firstTexture = visualizer->texture();
  visualizer->GenerateTrussSprite(&car);
  EXPECT_EQ(visualizer->blankAllocations(), 1);
  EXPECT_EQ(visualizer->clearPixels().data(), blank);
  EXPECT_NE(visualizer->texture(), firstTexture);  // every drawing makes a new texture and sprite
  for (const engine::Color& c : visualizer->clearPixels()) ASSERT_EQ(c, (engine::Color{}));  // never drawn on
  // Doubling the image doubles the texture to 100 x 200, which no longer fits the stored blank
  // array.
  engine::RectTransform::Of(visualizer->gameObject()).SetSizeDelta({200, 200});
  visualizer->GenerateTrussSprite(&car);
  EXPECT_EQ(visualizer->blankAllocations(), 2);
  EXPECT_EQ(visualizer->texture()->width(), 100);
  EXPECT_EQ(visualizer->texture()->height(), 200);
}

TEST_F(SpriteFixture, TextureSizeFollowsTheWiderSide) {
  const struct {
    glm::vec2 size;
    // The scale multiplies the finished size on both sides: 100 x 50 becomes 200 x 100 at scale 2.
    int rectW, rectH, scale, wantW, wantH;
  } cases[] = {
      {{2.4f, 4.8f}, 100, 100, 1, 50, 100},  // taller than the image
      {{4.8f, 2.4f}, 100, 100, 1, 100, 50},  // wider
      {{4.8f, 2.4f}, 100, 100, 2, 200, 100},
      {{1.0f, 1.0f}, 30, 20, 1, 20, 20},  // equal aspect keeps the height
      {{5.0f, 1.0f}, 10, 10, 1, 10, 2},   // 10 / 5 = 2
      {{1.0f, 2.0f}, 5, 5, 1, 2, 5},      // 2.5 rounds half to even
  };
  for (const auto& c : cases) {
    int w = 0;
    int h = 0;
    TrussVisualizer::CalculateTextureSize(c.size, c.rectW, c.rectH, c.scale, w, h);
    EXPECT_EQ(w, c.wantW) << c.size.x << "x" << c.size.y;
    EXPECT_EQ(h, c.wantH) << c.size.x << "x" << c.size.y;
  }
}

TEST_F(SpriteFixture, NoExtentNoNodesOrNoPixelsCountAsNoCar) {
  auto line = Diamond();
  for (auto& p : line->nodePosition) p.x = 0;  // no X extent
  auto empty = OvTruss::CreateAsset();
  // Plain pointers into the two trusses above, which must stay alive until the loop ends. The last
  // case passes no truss at all.
  const std::vector<std::vector<const OvTruss*>> cases = {{line.get()}, {empty.get()}, {}};
  for (const auto& trusses : cases) {
    // Set to opaque white before each case, so each refused drawing has to make the image
    // transparent again by itself.
    image->SetColor(engine::Color{1, 1, 1, 1});
    EXPECT_FALSE(visualizer->DrawTrusses(trusses));
    EXPECT_EQ(image->color(), (engine::Color{0, 0, 0, 0}));
  }
  auto diamond = Diamond();
  engine::RectTransform::Of(visualizer->gameObject()).SetSizeDelta({100, 0.4f});  // rounds to 0
  EXPECT_FALSE(visualizer->DrawTrusses({diamond.get()}));
  engine::RectTransform::Of(visualizer->gameObject()).SetSizeDelta({100, 1});  // 1 high, round(0.5) = 0 wide
  EXPECT_FALSE(visualizer->DrawTrusses({diamond.get()}));
  EXPECT_EQ(image->sprite(), nullptr);
  // An inactive soft body is no soft body.
  engine::GameObject& car = Car(Diamond());
  // Child 0 is the body that carries the truss; the car root itself stays active.
  car.childObject(0).SetActive(false);
  image->SetColor(engine::Color{1, 1, 1, 1});
  visualizer->GenerateTrussSprite(&car);
  EXPECT_EQ(image->color(), (engine::Color{0, 0, 0, 0}));
}

}  // namespace
