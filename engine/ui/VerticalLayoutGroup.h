#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Stacks the active child elements of its object from the top down, left-aligned, inside the
/// padding, `spacing` apart. It places them every frame after LateUpdate's game code has run
/// (and whenever ApplyLayout is called): each child's anchors move to the top-left corner and its
/// anchored position follows; with `childControlWidth` its width fills the padded width.
class VerticalLayoutGroup : public Component {
 public:
  struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };

  VerticalLayoutGroup() = default;

  const Padding& padding() const { return padding_; }
  void SetPadding(const Padding& p) { padding_ = p; }
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  bool childControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool control) { childControlWidth_ = control; }

  /// Places the children now.
  void ApplyLayout();

 protected:
  void LateUpdate() override { ApplyLayout(); }

 private:
  Padding padding_;
  float spacing_ = 0.0f;
  bool childControlWidth_ = false;
};

}  // namespace engine
