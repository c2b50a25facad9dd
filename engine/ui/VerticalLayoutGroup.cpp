/*
 * Places the active children below one another by moving a cursor down by each child's height plus
 * the spacing.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::ApplyLayout() {
  const float width = RectTransform::Of(gameObject()).canvasRect().width - padding_.left - padding_.right;
  float cursor = padding_.top;
  for (int i = 0; i < gameObject().childObjectCount(); ++i) {
    GameObject& child = gameObject().childObject(i);
    if (!child.activeSelf()) continue;
    RectTransform& rt = RectTransform::Of(child);
    rt.SetAnchorMin({0.0f, 1.0f});
    rt.SetAnchorMax({0.0f, 1.0f});
    Vector2 size = rt.sizeDelta();
    if (childControlWidth_) {
      size.x = width;
      rt.SetSizeDelta(size);
    }
    const Vector2 pivot = rt.pivot();
    // Offsets below the top anchor are negative: cursor 10, height 40 and pivot y 0.5 give -10 -
    // 0.5 * 40 = -30.
    rt.SetAnchoredPosition({padding_.left + pivot.x * size.x, -cursor - (1.0f - pivot.y) * size.y});
    cursor += size.y + spacing_;
  }
}

}  // namespace engine
