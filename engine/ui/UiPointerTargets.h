#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/PointerTargets.h"

namespace engine {

class GameObject;
class Runtime;

/// Scripted clicks and drags on the retained UI, hit-tested by the engine itself, so a headless
/// run presses buttons, toggles and sliders exactly as a window does. A path names a chain of
/// objects from a root of the world ("Canvas/Garage/Cells[2]/Toggle"); "[n]" picks the n-th
/// sibling of that name (from 0, counting inactive siblings too), no index the first. The element
/// must be active in the hierarchy and have a RectTransform; its rectangle is its screen
/// rectangle at the moment of the press. Whether the press reaches it is decided by
/// UiEventSystem's ray cast (see PointerTargets::Reaches).
class UiPointerTargets final : public PointerTargets {
 public:
  explicit UiPointerTargets(Runtime& runtime) : runtime_(runtime) {}

  /// Makes the UI follow the runtime's input pointer and primary mouse button (UiEventSystem's
  /// pointer provider) and aims the scripted input's clicks and drags at the UI. The runner calls
  /// it for every run, with or without a frontend.
  static void Install(Runtime& runtime);

  /// The object a path names, or null with `problem` set.
  GameObject* Find(std::string_view path, std::string& problem) const;

  std::optional<Vector2> PointIn(std::string_view path, Vector2 fraction, std::string& problem) const override;
  bool Reaches(std::string_view path, Vector2 point) const override;

 private:
  Runtime& runtime_;
};

}  // namespace engine
