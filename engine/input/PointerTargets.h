#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

/// What scripted clicks and drags aim at: the UI elements of the running scenes, named by their
/// object path ("Canvas/Garage/Cells[2]/Toggle"; "[n]" picks the n-th sibling of that name,
/// counting from 0). The UI layer implements it over its rect layout (UiPointerTargets), so a
/// headless run presses the same elements as a window; tests may give a stand-in.
class PointerTargets {
 public:
  virtual ~PointerTargets() = default;

  /// The screen point (pixels, origin bottom-left) at `fraction` of the element's rectangle
  /// ([0, 0] its bottom-left corner, [1, 1] its top-right); none, with `problem` set to why, when
  /// the path names no UI element.
  virtual std::optional<Vector2> PointIn(std::string_view path, Vector2 fraction,
                                         std::string& problem) const = 0;
  /// Whether a press at `point` reaches the element named by `path`: the top-most element under
  /// the point is the element or lies inside it, or the control that takes the press holds it.
  /// False when something else covers the point (a modal overlay) or nothing is there.
  virtual bool Reaches(std::string_view path, Vector2 point) const = 0;
};

}  // namespace engine
