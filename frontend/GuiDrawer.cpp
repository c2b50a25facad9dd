/*
 * Paints the recorded GUI commands into Dear ImGui's background draw list, in command order, so
 * later elements cover earlier ones and ImGui windows cover them all. Each command may get a
 * panel, then its rich text is parsed into runs, laid out in the rectangle and drawn piece by
 * piece. It must run inside an ImGui frame.
 */
#include "frontend/GuiDrawer.h"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/ImmediateGui.h"
#include "engine/ui/RichText.h"
#include "frontend/TextLayout.h"

namespace frontend {

void GuiDrawer::Draw(const engine::ImmediateGui& gui) const {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  for (const engine::GuiCommand& c : gui.commands()) {
    const ImVec2 lo(c.rect.x, c.rect.y), hi(c.rect.x + c.rect.width, c.rect.y + c.rect.height);
    const engine::Color& k = c.color;
    engine::TextAnchor anchor = engine::TextAnchor::UpperLeft;
    if (c.kind == engine::GuiCommand::Kind::Box) {
      // Only the alpha of the command's colour reaches the panel: 0.5 gives 0.3 here. The full
      // colour goes to the text.
      draw->AddRectFilled(lo, hi, ImGui::ColorConvertFloat4ToU32(ImVec4(0.1f, 0.1f, 0.1f, 0.6f * k.a)), 3.0f);
      anchor = engine::TextAnchor::UpperCenter;
    } else if (c.kind == engine::GuiCommand::Kind::Button) {
      draw->AddRectFilled(lo, hi, ImGui::ColorConvertFloat4ToU32(ImVec4(0.25f, 0.25f, 0.25f, 0.85f * k.a)),
                          3.0f);
      draw->AddRect(lo, hi, ImGui::ColorConvertFloat4ToU32(ImVec4(0.6f, 0.6f, 0.6f, k.a)), 3.0f);
      anchor = engine::TextAnchor::MiddleCenter;
    }
    const auto runs = engine::ParseRichText(c.text, k);
    const auto placed =
        TextLayout::Layout(runs, font_, kFontSize, {c.rect.x + 2.0f, c.rect.y + 2.0f},
                           {std::max(c.rect.width - 4.0f, 1.0f), c.rect.height - 4.0f}, anchor);
    for (const PlacedText& p : placed) {
      const ImU32 col = ImGui::ColorConvertFloat4ToU32(
          ImVec4(std::clamp(p.color.r, 0.0f, 1.0f), std::clamp(p.color.g, 0.0f, 1.0f),
                 std::clamp(p.color.b, 0.0f, 1.0f), std::clamp(p.color.a, 0.0f, 1.0f)));
      // The end pointer is passed, so the piece need not be zero-terminated.
      draw->AddText(font_, kFontSize, ImVec2(p.position.x, p.position.y), col, p.text.data(),
                    p.text.data() + p.text.size());
    }
  }
}

}  // namespace frontend
