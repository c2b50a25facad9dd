/*
 * Assembles a toggle as a small object tree: the root carries the Toggle, the background square
 * and the label hang under it, and the check mark hangs under the background. Each object gets its
 * rectangle first, then its parent, then its component. The two images are handed to the toggle as
 * they are made, and the caller receives the finished toggle by reference.
 */
#include "game/authoring/TrussToggleBuilder.h"

#include <fmt/format.h>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// Returns the rectangle so that the caller can go on to set its pivot or anchors.
engine::RectTransform& AddRect(engine::GameObject& object, const glm::vec2& size) {
  engine::RectTransform& rect = engine::RectTransform::Of(object);
  rect.SetSizeDelta(size);
  return rect;
}

}  // namespace

engine::Toggle& BuildTrussToggle(int t, engine::RectTransform& container) {
  const std::shared_ptr<engine::Font>& font = engine::Font::BuiltinDefault();
  engine::GameObject& object = engine::GameObject::Create(fmt::format("Truss_{}_Toggle", t));
  // Pivots at the left edges (a free choice): a stacking layout then places the toggle by its
  // top-left corner, and the label starts 40 units right of the toggle's left edge.
  AddRect(object, glm::vec2(200.0f, 30.0f)).SetPivot(glm::vec2(0.0f, 1.0f));
  object.transform().SetParent(&container.transform(), false);
  auto& toggle = object.AddComponent<engine::Toggle>();

  engine::GameObject& background = engine::GameObject::Create("Background");
  engine::RectTransform& bgRect = AddRect(background, glm::vec2(20.0f, 20.0f));
  background.transform().SetParent(&object.transform(), false);
  // Equal minimum and maximum anchors tie the square to one point, the middle of the toggle's left
  // edge, so it does not stretch with the toggle.
  bgRect.SetAnchorMin(glm::vec2(0.0f, 0.5f));
  bgRect.SetAnchorMax(glm::vec2(0.0f, 0.5f));
  bgRect.SetAnchoredPosition(glm::vec2(10.0f, 0.0f));
  auto& bgImage = background.AddComponent<engine::Image>();
  bgImage.SetColor(engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
  toggle.SetTargetGraphic(&bgImage);

  engine::GameObject& check = engine::GameObject::Create("Checkmark");
  // The mark is 14 units against the square's 20, which leaves 6 units of grey along both axes
  // when it shows.
  engine::RectTransform& checkRect = AddRect(check, glm::vec2(14.0f, 14.0f));
  check.transform().SetParent(&background.transform(), false);
  checkRect.SetAnchorMin(glm::vec2(0.5f, 0.5f));
  checkRect.SetAnchorMax(glm::vec2(0.5f, 0.5f));
  checkRect.SetAnchoredPosition(glm::vec2(0.0f, 0.0f));
  auto& checkImage = check.AddComponent<engine::Image>();
  checkImage.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
  toggle.SetGraphic(&checkImage);

  engine::GameObject& labelObject = engine::GameObject::Create("Label");
  // The label starts at 40 and is 160 wide, so it ends at 200, the toggle's full width. A change
  // to one of these numbers needs the others adjusted.
  engine::RectTransform& labelRect = AddRect(labelObject, glm::vec2(160.0f, 30.0f));
  labelObject.transform().SetParent(&object.transform(), false);
  labelRect.SetAnchorMin(glm::vec2(0.0f, 0.5f));
  labelRect.SetAnchorMax(glm::vec2(0.0f, 0.5f));
  labelRect.SetAnchoredPosition(glm::vec2(40.0f, 0.0f));
  labelRect.SetPivot(glm::vec2(0.0f, 0.5f));
  auto& label = labelObject.AddComponent<engine::Text>();
  // The index is shown unshifted: t = 0 gives "Truss 0", matching the object name
  // "Truss_0_Toggle".
  label.SetText(fmt::format("Truss {}", t));
  label.SetFont(font);
  label.SetFontSize(14);
  label.SetColor(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
  label.SetAlignment(engine::TextAnchor::MiddleLeft);

  return toggle;
}
