/*
 * Walks the root canvases and queues their images and texts as ImGui draw commands, then adds the
 * world labels and, on the foreground layer, the open dropdown lists. Layout rectangles have their
 * origin at the bottom left, so they pass through one flip into window pixels, which relies on the
 * height stored at the start of drawing or of pointer handling. Drawing and clicking find the open
 * lists and their rows with the same helpers, so what is hit matches what is shown. Drawing needs
 * an ImGui frame already begun.
 */
#include "frontend/UiDrawer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/TextLayout.h"
#include "frontend/TextureCache.h"

namespace frontend {
namespace {

constexpr float kPi = 3.14159265358979f;

// The alpha argument replaces c.a, which is not read; channels beyond 0 to 1 are clamped before
// packing.
ImU32 ToU32(const engine::Color& c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                               std::clamp(c.b, 0.0f, 1.0f), std::clamp(alpha, 0.0f, 1.0f)));
}

/// The point where a ray from the unit square's centre at `angle` (radians, 0 = up, clockwise)
/// leaves the square.
glm::vec2 SquareEdge(float angle) {
  const glm::vec2 d(std::sin(angle), std::cos(angle));
  // The larger component of d is at least about 0.707, so this never divides by zero. At 45
  // degrees t is 0.707 and the ray ends in the corner (1, 1).
  const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return glm::vec2(0.5f) + d * t;
}

/// The part of the unit square (y up) a filled image shows, as a convex fan around point 0.
void FillPolygon(const engine::Image& image, std::vector<glm::vec2>& poly) {
  poly.clear();
  const float f = image.fillAmount();
  const auto rect = [&poly](float x0, float y0, float x1, float y1) {
    poly = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  };
  if (image.type() != engine::Image::Type::Filled) {
    rect(0, 0, 1, 1);
    return;
  }
  // The polygon stays empty here, and DrawImage skips anything with fewer than three points.
  if (f <= 0.0f) return;
  switch (image.fillMethod()) {
    case engine::Image::FillMethod::Horizontal:
      image.fillOrigin() == 1 ? rect(1.0f - f, 0, 1, 1) : rect(0, 0, f, 1);
      return;
    case engine::Image::FillMethod::Vertical:
      image.fillOrigin() == 1 ? rect(0, 1.0f - f, 1, 1) : rect(0, 0, 1, f);
      return;
    default:
      break;
  }
  if (f >= 1.0f) {
    rect(0, 0, 1, 1);
    return;
  }
  // Radial fills sweep around the centre from the origin edge (0 bottom, 1 right, 2 top, 3 left).
  const float start = kPi + static_cast<float>(image.fillOrigin()) * kPi * 0.5f;
  const float sweep = f * 2.0f * kPi * (image.fillClockwise() ? 1.0f : -1.0f);
  poly.push_back(glm::vec2(0.5f));
  // A quarter fill takes 16 steps: the centre plus 17 edge points, which DrawImage turns into 16
  // triangles. The minimum of 2 keeps very small fills a valid fan.
  const int steps = std::max(2, static_cast<int>(std::ceil(f * 64.0f)));
  for (int i = 0; i <= steps; ++i) poly.push_back(SquareEdge(start + sweep * static_cast<float>(i) / steps));
}

}  // namespace

UiDrawer::UiDrawer(TextureCache& textures, ImFont* font) : textures_(textures), font_(font) {}

// Flips y and swaps the vertical edges: in a window 600 high, y 100 with h 50 becomes y0 450 and
// y1 500.
UiDrawer::ScreenBox UiDrawer::ToWindow(float x, float y, float w, float h) const {
  const float hh = static_cast<float>(height_);
  return ScreenBox{x, hh - (y + h), x + w, hh - y};
}

// Replaces the box only when the graphic is the fill or handle of a slider above it; otherwise
// returns false and leaves the box as the caller set it.
bool UiDrawer::AdjustForSlider(const engine::Graphic& graphic, ScreenBox& box) const {
  const engine::Slider* slider = graphic.gameObject().GetComponentInParent<engine::Slider>();
  if (!slider) return false;
  engine::RectTransform& rt = graphic.rectTransform();
  const bool fill = slider->fillRect() == &rt;
  const bool handle = slider->handleRect() == &rt;
  if (!fill && !handle) return false;
  const engine::RectTransform* parent = rt.parentRect();
  if (!parent) return false;
  // Drawn as if the slider had moved the part's anchors to its value along its direction.
  const engine::Rect pr = parent->screenRect();
  const float scale = rt.scaleFactor();
  const float t = slider->normalizedValue();
  glm::vec2 aMin = rt.anchorMin(), aMax = rt.anchorMax();
  const auto dir = slider->direction();
  const bool horizontal =
      dir == engine::Slider::Direction::LeftToRight || dir == engine::Slider::Direction::RightToLeft;
  const bool reversed =
      dir == engine::Slider::Direction::RightToLeft || dir == engine::Slider::Direction::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  // The fill stretches from the slider's starting end to the value, while the handle has both
  // anchors at the value and gets its length along the axis from its offsets alone. At t 0.25 a
  // fill spans 0 to 0.25, or 0.75 to 1 when reversed.
  if (fill) {
    aMin[axis] = reversed ? 1.0f - t : 0.0f;
    aMax[axis] = reversed ? 1.0f : t;
  } else {
    aMin[axis] = aMax[axis] = reversed ? 1.0f - t : t;
  }
  // Anchors are fractions of the parent's rectangle, and offsets are in canvas units that need the
  // scale. A parent at x 100, 200 wide, with anchors 0 to 0.25 and zero offsets gives 100 to 150.
  const glm::vec2 lo = glm::vec2(pr.x, pr.y) + aMin * glm::vec2(pr.width, pr.height) + rt.offsetMin() * scale;
  const glm::vec2 hi = glm::vec2(pr.x, pr.y) + aMax * glm::vec2(pr.width, pr.height) + rt.offsetMax() * scale;
  box = ToWindow(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  return true;
}

void UiDrawer::Draw(const engine::RenderWorld& world, int width, int height, const UiPointer& pointer) {
  (void)width;
  height_ = height;
  canvases_.clear();
  for (engine::Canvas* c : world.canvases()) {
    if (c->isRootCanvas()) canvases_.push_back(c);
  }
  // The sort must be stable: canvases of equal order keep the order in which the world lists them,
  // so overlaps don't change from frame to frame.
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  for (engine::Canvas* canvas : canvases_) {
    graphics_.clear();
    canvas->CollectGraphics(graphics_);
    for (engine::Graphic* g : graphics_) DrawGraphic(*g, g->rectTransform().scaleFactor());
  }
  DrawWorldTexts(world);
  std::vector<engine::Dropdown*> open;
  // This reuses graphics_ as its scratch list, so it can't run inside the loop above, which is
  // still iterating over it.
  CollectOpenDropdowns(world, open);
  for (const engine::Dropdown* d : open) DrawDropdownList(*d, pointer);
}

void UiDrawer::CollectOpenDropdowns(const engine::RenderWorld& world, std::vector<engine::Dropdown*>& out) {
  for (engine::Canvas* canvas : world.canvases()) {
    if (!canvas->isRootCanvas()) continue;
    graphics_.clear();
    canvas->CollectGraphics(graphics_);
    for (engine::Graphic* g : graphics_) {
      auto* d = g->gameObject().GetComponent<engine::Dropdown>();
      // A dropdown is found through a graphic on its own object. Requiring that graphic to be the
      // target keeps a dropdown whose object carries several graphics from being listed more than
      // once.
      if (d && d->isExpanded() && d->targetGraphic() == g) out.push_back(d);
    }
  }
}

UiDrawer::ListRows UiDrawer::RowsOf(const engine::Dropdown& dropdown) const {
  const auto* rt = dropdown.gameObject().GetComponent<engine::RectTransform>();
  const engine::Rect r = rt ? rt->screenRect() : engine::Rect();
  const ScreenBox anchor = ToWindow(r.x, r.y, r.width, r.height);
  // Rows are as tall as the dropdown itself but at least 20 px: a 30 px box gives 30, a 12 px box
  // 20.
  return ListRows{anchor, std::max(anchor.y1 - anchor.y0, 20.0f)};
}

void UiDrawer::Interact(const engine::RenderWorld& world, int height, const UiPointer& pointer) {
  height_ = height;
  // A click is the frame in which button 0 goes from down to up, and only the position at release
  // counts. wasDown_ must be updated before the early return, or the next release would be missed.
  const bool clicked = wasDown_ && !pointer.down[0];
  wasDown_ = pointer.down[0];
  if (!clicked) return;
  std::vector<engine::Dropdown*> open;
  CollectOpenDropdowns(world, open);
  for (engine::Dropdown* d : open) {
    const ListRows rows = RowsOf(*d);
    const float top = rows.anchor.y1;
    const float bottom = top + rows.rowHeight * static_cast<float>(d->options().size());
    const bool overList = pointer.x >= rows.anchor.x0 && pointer.x < rows.anchor.x1;
    if (overList && pointer.y >= top && pointer.y < bottom) {
      // With the box's bottom edge at 100 and rows of 30, a click at y 165 gives 65 / 30, so
      // option 2. Bounds are half-open, so a shared edge belongs to the lower row.
      d->SelectOption(static_cast<int>((pointer.y - top) / rows.rowHeight));
    } else if (!(overList && pointer.y >= rows.anchor.y0 && pointer.y < top)) {
      d->Hide();  // a click elsewhere closes the list (a click on the dropdown is its own)
    }
  }
}

void UiDrawer::DrawGraphic(const engine::Graphic& graphic, float scale) {
  float alpha = graphic.EffectiveAlpha();
  if (alpha <= 0.0f) return;
  engine::Color tint = engine::Color::white;
  // The state tint applies only to the graphic that the selectable on the same object names as its
  // target; others keep white, which changes nothing.
  if (const auto* s = graphic.gameObject().GetComponent<engine::Selectable>();
      s && s->targetGraphic() == &graphic) {
    tint = s->currentTint();
  }
  const engine::Color c = graphic.color() * tint;
  alpha *= tint.a;
  if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
    engine::Rect r = image->DrawRect();
    ScreenBox box = ToWindow(r.x, r.y, r.width, r.height);
    AdjustForSlider(graphic, box);
    DrawImage(*image, box, ToU32(c, alpha));
  } else if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
    const engine::Rect r = text->rectTransform().screenRect();
    DrawText(*text, ToWindow(r.x, r.y, r.width, r.height), scale, alpha * tint.a);
  }
}

void UiDrawer::DrawImage(const engine::Image& image, ScreenBox box, unsigned color) {
  if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
  // Kept between calls so that its storage is reused; FillPolygon clears it first.
  static thread_local std::vector<glm::vec2> poly;
  FillPolygon(image, poly);
  if (poly.size() < 3) return;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  // Texture coordinates of the sprite's rectangle (GL rows run bottom-up, like the sprite's).
  glm::vec2 uv0(0.0f), uv1(1.0f);
  ImTextureID texture = nullptr;
  if (const engine::Sprite* sprite = image.sprite().get(); sprite && sprite->texture()) {
    const engine::Texture2D& tex = *sprite->texture();
    // ImGui carries the GL name in a pointer-sized id and uses it when the frame is rendered, so
    // the texture must live until then. Get stamps it as used in this frame, which keeps EndFrame
    // from releasing it.
    texture = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(textures_.Get(tex)));
    const engine::Rect& sr = sprite->rect();
    // Pixels to fractions: a sprite at x 64, 32 wide, in a 256 px texture spans 0.25 to 0.375.
    uv0 = {sr.x / static_cast<float>(tex.width()), sr.y / static_cast<float>(tex.height())};
    uv1 = {(sr.x + sr.width) / static_cast<float>(tex.width()),
           (sr.y + sr.height) / static_cast<float>(tex.height())};
  }
  // Without a sprite texture the font atlas stays bound, and its white pixel makes the shape come
  // out in the plain colour.
  const ImVec2 white = draw->_Data->TexUvWhitePixel;
  if (texture) draw->PushTextureID(texture);
  const int n = static_cast<int>(poly.size());
  // The counts reserved must equal what is written below: n vertices and n - 2 triangles. The
  // texture is pushed before this, because changing it starts a new draw command.
  draw->PrimReserve((n - 2) * 3, n);
  // Read after reserving, which may restart the index numbering, and before the first vertex is
  // written, which advances it.
  const ImDrawIdx base = static_cast<ImDrawIdx>(draw->_VtxCurrentIdx);
  for (const glm::vec2& p : poly) {
    // The polygon has y up and the window y down, so p.y 1 lands on the box's top edge, y0. The
    // texture coordinate needs no flip.
    const ImVec2 pos(box.x0 + p.x * (box.x1 - box.x0), box.y1 - p.y * (box.y1 - box.y0));
    const ImVec2 uv = texture ? ImVec2(uv0.x + p.x * (uv1.x - uv0.x), uv0.y + p.y * (uv1.y - uv0.y)) : white;
    draw->PrimWriteVtx(pos, uv, color);
  }
  for (int i = 1; i + 1 < n; ++i) {
    draw->PrimWriteIdx(base);
    draw->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    draw->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  if (texture) draw->PopTextureID();
}

void UiDrawer::DrawText(const engine::Text& text, ScreenBox box, float scale, float alpha) {
  if (text.text().empty()) return;
  const float size = static_cast<float>(text.fontSize()) * scale;
  if (size < 1.0f) return;
  const auto placed = TextLayout::Layout(text.runs(), font_, size, {box.x0, box.y0},
                                         {box.x1 - box.x0, box.y1 - box.y0}, text.alignment());
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  for (const PlacedText& p : placed) {
    const ImU32 col = ToU32(p.color, p.color.a * alpha);
    if (p.advance <= 0.0f) {
      draw->AddText(font_, size, ImVec2(p.position.x, p.position.y), col, p.text.data(),
                    p.text.data() + p.text.size());
      continue;
    }
    // Monospaced: each character centred in its fixed cell.
    float x = p.position.x;
    const char* s = p.text.data();
    const char* end = s + p.text.size();
    // Steps over whole UTF-8 characters, just as the layout counts them, so the cells drawn add up
    // to the width used for alignment. A glyph 8 px wide in a 12 px cell starts 2 px in.
    while (s < end) {
      const char* next = s + 1;
      while (next < end && (static_cast<unsigned char>(*next) & 0xC0) == 0x80) ++next;
      const float w = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, s, next).x;
      draw->AddText(font_, size, ImVec2(x + (p.advance - w) * 0.5f, p.position.y), col, s, next);
      x += p.advance;
      s = next;
    }
  }
}

void UiDrawer::DrawWorldTexts(const engine::RenderWorld& world) {
  const engine::Camera* camera = world.mainCamera();
  if (!camera) return;
  // Pixels that one world unit covers at depth 1. A 600 px window with a 60 degree view gives
  // about 520, so font size 20 at depth 5 comes out near 20.8 px.
  const float focal =
      static_cast<float>(height_) * 0.5f / std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
  for (const engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
    // Texts under a canvas were already drawn with it.
    if (!text->enabled() || text->canvas() || text->text().empty()) continue;
    const glm::vec3 screen = camera->WorldToScreenPoint(text->transform().position());
    if (screen.z <= camera->nearClipPlane()) continue;
    const float size = static_cast<float>(text->fontSize()) * 0.01f * focal / screen.z;
    if (size < 2.0f) continue;
    const float alpha = text->EffectiveAlpha();
    const ScreenBox box = ToWindow(screen.x, screen.y, 0.0f, 0.0f);
    // An empty rectangle at the projected point turns wrapping off and leaves the anchor to place
    // the block around that point: a centred label extends equally to both sides. Only the
    // position is projected, so the object's rotation doesn't turn the label.
    const auto placed =
        TextLayout::Layout(text->runs(), font_, size, {box.x0, box.y0}, {0.0f, 0.0f}, text->alignment());
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    for (const PlacedText& p : placed) {
      draw->AddText(font_, size, ImVec2(p.position.x, p.position.y), ToU32(p.color, p.color.a * alpha),
                    p.text.data(), p.text.data() + p.text.size());
    }
  }
}

void UiDrawer::DrawDropdownList(const engine::Dropdown& dropdown, const UiPointer& pointer) {
  const auto& options = dropdown.options();
  const ListRows rows = RowsOf(dropdown);
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  // Text takes 60% of the row, up to 28 px: a 30 px row gives 18, a 50 px row 28.
  const float size = std::min(rows.rowHeight * 0.6f, 28.0f);
  for (std::size_t i = 0; i < options.size(); ++i) {
    const float y0 = rows.anchor.y1 + rows.rowHeight * static_cast<float>(i);
    const ImVec2 lo(rows.anchor.x0, y0), hi(rows.anchor.x1, y0 + rows.rowHeight);
    const bool over = pointer.x >= lo.x && pointer.x < hi.x && pointer.y >= lo.y && pointer.y < hi.y;
    const bool chosen = static_cast<int>(i) == dropdown.value();
    // The row under the pointer takes the hover colour even when it is the chosen one.
    const ImU32 fill = over ? IM_COL32(200, 220, 255, 255)
                            : (chosen ? IM_COL32(230, 230, 230, 255) : IM_COL32(250, 250, 250, 255));
    draw->AddRectFilled(lo, hi, fill);
    draw->AddRect(lo, hi, IM_COL32(120, 120, 120, 255));
    draw->AddText(font_, size, ImVec2(lo.x + 8.0f, lo.y + (rows.rowHeight - size) * 0.5f),
                  IM_COL32(20, 20, 20, 255), options[i].text.c_str());
  }
}

}  // namespace frontend
