/*
 * Gives UI tests a live runtime with a canvas and a short way to add elements to it. Elements
 * added later are drawn over earlier siblings and take the pointer first.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

/// A runtime with an overlay canvas over the default 1280 x 720 screen.
struct UiScene {
  // Declared first so that it exists before the canvas object is created and outlives the
  // references below.
  engine::Runtime rt;
  engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
  engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();

  /// A child element with an image, anchored and sized as given.
  engine::GameObject& Element(const char* name, engine::GameObject& parent, glm::vec2 anchorMin,
                              glm::vec2 anchorMax, glm::vec2 anchored, glm::vec2 size,
                              glm::vec2 pivot = {0.5f, 0.5f}) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetParent(&parent.transform(), false);
    auto& rt = engine::RectTransform::Of(go);
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    rt.SetAnchoredPosition(anchored);
    rt.SetSizeDelta(size);
    rt.SetPivot(pivot);
    // The image is what gives the element a surface for the pointer to hit.
    go.AddComponent<engine::Image>();
    return go;
  }
  // Places the element relative to the centre of the canvas: (0, 0) is pixel (640, 360).
  engine::GameObject& Element(const char* name, glm::vec2 anchored, glm::vec2 size) {
    return Element(name, canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, anchored, size);
  }
};

}  // namespace ui_test
