#pragma once

#include <vector>

#include "frontend/ImGuiLayer.h"

struct ImFont;

namespace engine {
class RenderWorld;
class Canvas;
class Graphic;
class Image;
class Text;
class Dropdown;
}  // namespace engine

namespace frontend {

class TextureCache;

/// Draws the UI model with Dear ImGui: every root canvas in sorting order, its graphics in
/// hierarchy order at their rect layout (images with their sprite, tint, fill and preserved
/// aspect; texts with their rich-text runs, size and alignment), alphas multiplied by the canvas
/// groups above them and controls tinted by their state; slider fills and handles at the slider's
/// value; the open list of an expanded dropdown, whose rows pick an option when clicked; and text
/// labels under no canvas as labels in the world, seen by the main camera (font size in
/// hundredths of a world unit).
class UiDrawer {
 public:
  UiDrawer(TextureCache& textures, ImFont* font);

  /// Draws onto ImGui's background layer of the current frame (window `height` in pixels).
  void Draw(const engine::RenderWorld& world, int width, int height, const UiPointer& pointer);
  /// The pointer's work on what the frontend itself shows (the open dropdown lists: a click on a
  /// row picks its option, a click elsewhere closes the list). Every frame, drawn or not.
  void Interact(const engine::RenderWorld& world, int height, const UiPointer& pointer);

 private:
  struct ScreenBox {
    float x0, y0, x1, y1;  // window pixels, top-left origin
  };
  ScreenBox ToWindow(float x, float y, float w, float h) const;
  void DrawGraphic(const engine::Graphic& graphic, float scale);
  void DrawImage(const engine::Image& image, ScreenBox box, unsigned color);
  void DrawText(const engine::Text& text, ScreenBox box, float scale, float alpha);
  bool AdjustForSlider(const engine::Graphic& graphic, ScreenBox& box) const;
  struct ListRows {
    ScreenBox anchor;  // the dropdown itself
    float rowHeight;
  };
  ListRows RowsOf(const engine::Dropdown& dropdown) const;
  void CollectOpenDropdowns(const engine::RenderWorld& world, std::vector<engine::Dropdown*>& out);
  void DrawDropdownList(const engine::Dropdown& dropdown, const UiPointer& pointer);
  void DrawWorldTexts(const engine::RenderWorld& world);

  TextureCache& textures_;
  ImFont* font_;
  int height_ = 0;
  bool wasDown_ = false;
  std::vector<engine::Graphic*> graphics_;
  std::vector<engine::Canvas*> canvases_;
};

}  // namespace frontend
