/*
 * Draws trusses as seen from above into a texture and shows it as a sprite on the object's Image.
 * GenerateTrussSprite gathers the trusses of a car's active bodies; DrawTrusses takes them from
 * bounds to texture size, projected points, link strokes and finally the sprite. World x and z
 * become texture x and y, while height affects only a line's alpha. When nothing can be drawn the
 * image is made transparent, and the last texture and sprite stay in place.
 */
#include "game/authoring/TrussVisualizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"

namespace {

/// Exact key of a node position (the cache compares positions bit for bit).
struct PositionKey {
  glm::vec3 p;
  bool operator==(const PositionKey& o) const { return p.x == o.p.x && p.y == o.p.y && p.z == o.p.z; }
};
struct PositionHash {
  // Equal keys must hash alike, and std::hash gives 0.0 and -0.0 the same value, in line with
  // operator==. A different multiplier per axis makes the result depend on which axis holds which
  // value.
  std::size_t operator()(const PositionKey& k) const {
    const std::hash<float> h;
    return h(k.p.x) * 73856093u ^ h(k.p.y) * 19349663u ^ h(k.p.z) * 83492791u;
  }
};

// nearbyint follows the current rounding mode, by default nearest with ties to even: 2.5 gives 2
// and 3.5 gives 4.
int RoundHalfEven(float v) {
  return static_cast<int>(std::nearbyint(v));
}

int Clamp(int v, int lo, int hi) {
  return std::max(lo, std::min(v, hi));
}

}  // namespace

TrussVisualizer::TrussVisualizer() = default;
TrussVisualizer::~TrussVisualizer() = default;

void TrussVisualizer::Awake() {
  image_ = GetComponent<engine::Image>();
  if (image_) image_->SetPreserveAspect(true);
  // A null car hides the image until there is something to draw.
  GenerateTrussSprite(nullptr);
}

void TrussVisualizer::Hide() {
  if (image_) image_->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
}

// A car whose bodies have no truss still reaches DrawTrusses, which hides the image because it
// finds no nodes.
void TrussVisualizer::GenerateTrussSprite(engine::GameObject* car) {
  std::vector<const OvTruss*> trusses;
  bool anyBody = false;
  if (car) {
    for (const Norvane::QB_SoftBody* body : car->GetComponentsInChildren<Norvane::QB_SoftBody>()) {
      if (!body->isActiveAndEnabled()) continue;
      anyBody = true;
      if (body->truss) trusses.push_back(body->truss.get());
    }
  }
  if (!anyBody) {
    Hide();
    return;
  }
  DrawTrusses(trusses);
}

bool TrussVisualizer::DrawTrusses(const std::vector<const OvTruss*>& trusses) {
  // Bounds over every node, linked or not.
  constexpr float kMax = std::numeric_limits<float>::max();
  // The y component of these two vectors holds world z; world y is tracked apart in minY and maxY.
  glm::vec2 min(kMax, kMax);
  glm::vec2 max(-kMax, -kMax);
  float minY = kMax;
  float maxY = -kMax;
  std::size_t nodes = 0;
  for (const OvTruss* truss : trusses) {
    for (const glm::vec3& p : truss->nodePosition) {
      min.x = std::min(min.x, p.x);
      min.y = std::min(min.y, p.z);
      max.x = std::max(max.x, p.x);
      max.y = std::max(max.y, p.z);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
      ++nodes;
    }
  }
  // Zero extent in x or z would cause divisions by zero in the aspect ratio and in WorldToTexture.
  // Zero extent in height is allowed, and GetColorForHeight deals with it.
  if (nodes == 0 || !(max.x > min.x) || !(max.y > min.y)) {
    Hide();
    return false;
  }
  originalMin_ = min;
  originalMax_ = max;
  // With a width of 4 and a padding of 0.1, 0.4 is added on both sides and the padded width is
  // 4.8.
  const glm::vec2 pad = (max - min) * padding;
  const glm::vec2 paddedMin = min - pad;
  const glm::vec2 paddedSize = (max + pad) - paddedMin;

  int rectWidth = 0;
  int rectHeight = 0;
  if (image_) {
    const engine::Rect rect = image_->rectTransform().rect();
    rectWidth = RoundHalfEven(rect.width);
    rectHeight = RoundHalfEven(rect.height);
  }
  int texW = 0;
  int texH = 0;
  // A rectangle under one pixel, or a missing Image, leaves both sizes at 0, so the test below
  // rejects it. This also keeps CalculateTextureSize from dividing by a zero height.
  if (rectWidth >= 1 && rectHeight >= 1)
    CalculateTextureSize(paddedSize, rectWidth, rectHeight, textureScale, texW, texH);
  if (texW < 1 || texH < 1 || texW > engine::Texture2D::kMaxSize || texH > engine::Texture2D::kMaxSize) {
    Hide();
    return false;
  }
  // White undoes the transparent colour set by Hide and shows the sprite's own colours.
  if (image_) image_->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});

  std::vector<engine::Color> pixels = InitializePixelArray(texW, texH);
  // Links share nodes, so a projected point is kept by position and computed once per drawing,
  // even when trusses meet at the same spot.
  std::unordered_map<PositionKey, glm::vec2, PositionHash> points;
  points.reserve(16 * trusses.size());
  texturePointsComputed_ = 0;
  const auto pointOf = [&](const glm::vec3& p) {
    auto [it, added] = points.try_emplace(PositionKey{p});
    if (added) {
      it->second = WorldToTexture(p, paddedMin, paddedSize, texW, texH);
      ++texturePointsComputed_;
    }
    return it->second;
  };
  for (const OvTruss* truss : trusses) {
    const int count = truss->nodeCount();
    if (count == 0) continue;
    // Halving drops an odd index left at the end, which has no partner.
    const std::size_t links = truss->linkNodes.size() / 2;
    for (std::size_t i = 0; i < links; ++i) {
      const int a = truss->linkNodes[2 * i];
      const int b = truss->linkNodes[2 * i + 1];
      if (a < 0 || a >= count || b < 0 || b >= count) continue;  // a broken link names no node
      const glm::vec3& A = truss->nodePosition[static_cast<std::size_t>(a)];
      const glm::vec3& B = truss->nodePosition[static_cast<std::size_t>(b)];
      const glm::vec2 ta = pointOf(A);
      const glm::vec2 tb = pointOf(B);
      // A link gets one colour from its mean height: ends at 1 and 3 count as 2. Strokes overwrite
      // pixels without blending, so the later link wins where two cross.
      DrawLine(pixels, texW, texH, ta, tb, GetColorForHeight((A.y + B.y) * 0.5f, minY, maxY), lineThickness);
    }
  }

  // A new texture and sprite for every drawing; the previous ones go with the last reference.
  texture_ = engine::Texture2D::Create(texW, texH, engine::TextureFormat::ARGB32, false, "TrussTopView");
  texture_->SetFilterMode(engine::FilterMode::Bilinear);
  texture_->SetWrapMode(engine::TextureWrapMode::Clamp);
  texture_->SetPixels(pixels);
  texture_->Apply();
  // Relates the longer texture side to the longer padded side: 480 pixels for 4.8 units give 100
  // pixels per unit.
  const float pixelsPerUnit = static_cast<float>(std::max(texW, texH)) / std::max(paddedSize.x, paddedSize.y);
  sprite_ = engine::Sprite::Create(
      texture_, engine::Rect(0.0f, 0.0f, static_cast<float>(texW), static_cast<float>(texH)),
      engine::Vector2(0.5f, 0.5f), pixelsPerUnit);
  if (image_) image_->SetSprite(sprite_);
  return true;
}

void TrussVisualizer::CalculateTextureSize(const glm::vec2& paddedSize, int rectWidth, int rectHeight,
                                           int scale, int& textureWidth, int& textureHeight) {
  const float aspect = paddedSize.x / paddedSize.y;
  const float rectAspect = static_cast<float>(rectWidth) / static_cast<float>(rectHeight);
  // Fits the drawing into the rectangle by its tighter side. In a 200 x 100 rectangle at scale 2,
  // bounds of 4 x 1 give aspect 4 against 2, so the texture is 400 wide and 2 * 50 = 100 high.
  // Very long, thin bounds can round the other side to 0, which DrawTrusses rejects.
  if (aspect > rectAspect) {
    textureWidth = rectWidth * scale;
    textureHeight = scale * RoundHalfEven(static_cast<float>(rectWidth) / aspect);
  } else {
    textureHeight = rectHeight * scale;
    textureWidth = scale * RoundHalfEven(aspect * static_cast<float>(rectHeight));
  }
}

std::vector<engine::Color> TrussVisualizer::InitializePixelArray(int width, int height) {
  // The blank buffer is rebuilt when the size changes. Returning it by value gives the caller a
  // copy to draw on, so the cached one stays blank.
  if (clearPixels_.empty() || cachedWidth_ != width || cachedHeight_ != height) {
    clearPixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), engine::Color{});
    clearPixels_.shrink_to_fit();
    cachedWidth_ = width;
    cachedHeight_ = height;
    ++blankAllocations_;
  }
  return clearPixels_;
}

glm::vec2 TrussVisualizer::WorldToTexture(const glm::vec3& worldPos, const glm::vec2& min,
                                          const glm::vec2& size, int texWidth, int texHeight) {
  // Scaling by size minus one puts the far edge on the last pixel: at width 400 the range runs
  // from 0 to 399.
  return glm::vec2((worldPos.x - min.x) / size.x * static_cast<float>(texWidth - 1),
                   (worldPos.z - min.y) / size.y * static_cast<float>(texHeight - 1));
}

engine::Color TrussVisualizer::GetColorForHeight(float y, float minY, float maxY) const {
  // Equal heights would divide zero by zero, so a flat truss takes alphaRange.x. With a range of
  // 0.2 to 1, a link halfway up gets 0.2 + 0.8 * 0.5 = 0.6 of the line's alpha.
  const float t = minY == maxY ? 0.0f : std::clamp((y - minY) / (maxY - minY), 0.0f, 1.0f);
  const float factor = alphaRange.x + (alphaRange.y - alphaRange.x) * t;
  return engine::Color{lineColor.r, lineColor.g, lineColor.b, lineColor.a * factor};
}

void TrussVisualizer::DrawLine(std::vector<engine::Color>& pixels, int width, int height,
                               const glm::vec2& start, const glm::vec2& end, const engine::Color& color,
                               float thickness) {
  glm::vec2 dir = end - start;
  const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  // A link seen end-on has almost no length, so the direction becomes zero, the quad collapses and
  // fills nothing, and the end circles leave a dot.
  dir = length > 1e-5f ? dir / length : glm::vec2(0.0f);
  const glm::vec2 perp = glm::vec2(-dir.y, dir.x) * thickness * 0.5f;
  // The corners go round the outline in order, as the edge tests in IsPointInQuad require.
  FillQuad(pixels, width, height, start - perp, start + perp, end + perp, end - perp, color);
  // Round ends fill the gaps between strokes that meet at an angle.
  FillCircle(pixels, width, height, start, thickness * 0.5f, color);
  FillCircle(pixels, width, height, end, thickness * 0.5f, color);
}

void TrussVisualizer::FillQuad(std::vector<engine::Color>& pixels, int width, int height, const glm::vec2& p1,
                               const glm::vec2& p2, const glm::vec2& p3, const glm::vec2& p4,
                               const engine::Color& color) {
  const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
  const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
  const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
  const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
  // The cast cuts off the fraction, so the upper bounds add one. Clamping keeps the pixel index
  // inside the array; for a quad outside the image the loop still visits border pixels, and the
  // inside test rejects them.
  const int x0 = Clamp(static_cast<int>(minX), 0, width - 1);
  const int x1 = Clamp(static_cast<int>(maxX) + 1, 0, width - 1);
  const int y0 = Clamp(static_cast<int>(minY), 0, height - 1);
  const int y1 = Clamp(static_cast<int>(maxY) + 1, 0, height - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (IsPointInQuad(glm::vec2(static_cast<float>(x), static_cast<float>(y)), p1, p2, p3, p4))
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            color;
    }
  }
}

void TrussVisualizer::FillCircle(std::vector<engine::Color>& pixels, int width, int height,
                                 const glm::vec2& center, float radius, const engine::Color& color) {
  // Bounds are limited on one side each, so a circle outside the image gives an empty loop: centre
  // -10 and radius 2 run from 0 to -8.
  const int y0 = std::max(0, static_cast<int>(center.y - radius));
  const int y1 = std::min(height - 1, static_cast<int>(center.y + radius));
  const int x0 = std::max(0, static_cast<int>(center.x - radius));
  const int x1 = std::min(width - 1, static_cast<int>(center.x + radius));
  const float r2 = radius * radius;
  for (int y = y0; y <= y1; ++y) {
    const float dy = static_cast<float>(y) - center.y;
    for (int x = x0; x <= x1; ++x) {
      const float dx = static_cast<float>(x) - center.x;
      if (dx * dx + dy * dy <= r2)
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            color;
    }
  }
}

bool TrussVisualizer::IsPointInQuad(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b,
                                    const glm::vec2& c, const glm::vec2& d) {
  // One test per outer edge; the diagonal between the quad's two triangles is no edge, so the
  // pixels on it are inside.
  const float s1 = Sign(p, a, b);
  const float s2 = Sign(p, b, c);
  const float s3 = Sign(p, c, d);
  const float s4 = Sign(p, d, a);
  // Both signs are accepted because the corners may run either way round. The comparisons are
  // strict, so a pixel exactly on an outer edge is outside.
  return (s1 < 0.0f && s2 < 0.0f && s3 < 0.0f && s4 < 0.0f) ||
         (s1 > 0.0f && s2 > 0.0f && s3 > 0.0f && s4 > 0.0f);
}

// Gives twice the signed area of the triangle, and zero when the points lie on one line. For
// (0,0), (1,0), (0,1) it is 1; swapping two points gives -1.
float TrussVisualizer::Sign(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3) {
  return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}
