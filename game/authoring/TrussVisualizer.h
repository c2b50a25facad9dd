#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

class OvTruss;

namespace engine {
class GameObject;
class Image;
class Sprite;
class Texture2D;
}  // namespace engine

/// Draws a top view of a car's trusses into a texture in software and shows it as the sprite of
/// the UI image on the same object. Nodes are projected onto the X/Z plane (+X right, +Z up, in
/// truss coordinates: the bodies' transforms are ignored); every link is a thick line with round
/// caps whose alpha grows with the link's height. Without a car, a soft body on it, or trusses
/// with an extent on both axes, the image is made fully transparent.
class TrussVisualizer : public engine::Component {
 public:
  TrussVisualizer();
  ~TrussVisualizer() override;

  engine::Color lineColor{1.0f, 1.0f, 1.0f, 1.0f};
  float lineThickness = 2.0f;        ///< link width in texture pixels, also the caps' diameter
  float padding = 0.1f;              ///< margin on each side, a fraction of the extent on that axis
  glm::vec2 alphaRange{0.2f, 1.0f};  ///< alpha factor of the lowest (x) and highest (y) links
  int textureScale = 1;              ///< texture pixels per UI unit of the image's rectangle

  /// Draws the trusses of the active soft bodies on `car` and below it (none: transparent image).
  void GenerateTrussSprite(engine::GameObject* car);
  /// Draws these trusses as `GenerateTrussSprite` draws a car's (tools call this directly). False
  /// (image transparent) when they hold no node or no extent on X or Z, or the texture would have
  /// a side under one pixel.
  bool DrawTrusses(const std::vector<const OvTruss*>& trusses);

  // Results of the last drawing.
  glm::vec2 originalMin() const { return originalMin_; }
  glm::vec2 originalMax() const { return originalMax_; }
  const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }
  const std::shared_ptr<engine::Sprite>& sprite() const { return sprite_; }
  /// How often the blank pixel array was allocated, and texture points computed last drawing.
  int blankAllocations() const { return blankAllocations_; }
  int texturePointsComputed() const { return texturePointsComputed_; }
  const std::vector<engine::Color>& clearPixels() const { return clearPixels_; }

  // The drawing steps, public for tests; pixels are row-major from the bottom row up.
  static void CalculateTextureSize(const glm::vec2& paddedSize, int rectWidth, int rectHeight,
                                   int textureScale, int& textureWidth, int& textureHeight);
  static glm::vec2 WorldToTexture(const glm::vec3& worldPos, const glm::vec2& min, const glm::vec2& size,
                                  int texWidth, int texHeight);
  engine::Color GetColorForHeight(float y, float minY, float maxY) const;
  static void DrawLine(std::vector<engine::Color>& pixels, int width, int height, const glm::vec2& start,
                       const glm::vec2& end, const engine::Color& color, float thickness);
  static void FillQuad(std::vector<engine::Color>& pixels, int width, int height, const glm::vec2& p1,
                       const glm::vec2& p2, const glm::vec2& p3, const glm::vec2& p4,
                       const engine::Color& color);
  static void FillCircle(std::vector<engine::Color>& pixels, int width, int height, const glm::vec2& center,
                         float radius, const engine::Color& color);
  /// Strictly inside the quad's four outer edges (convex quad, either winding).
  static bool IsPointInQuad(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c,
                            const glm::vec2& d);
  static float Sign(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3);

  const char* TypeName() const override { return "TrussVisualizer"; }

 protected:
  void Awake() override;

 private:
  void Hide();
  /// A copy of the blank array for this size, allocated only when the size changed.
  std::vector<engine::Color> InitializePixelArray(int width, int height);

  engine::Image* image_ = nullptr;
  glm::vec2 originalMin_{0.0f};
  glm::vec2 originalMax_{0.0f};
  std::vector<engine::Color> clearPixels_;
  int cachedWidth_ = 0;
  int cachedHeight_ = 0;
  int blankAllocations_ = 0;
  int texturePointsComputed_ = 0;
  std::shared_ptr<engine::Texture2D> texture_;
  std::shared_ptr<engine::Sprite> sprite_;
};
