#pragma once

namespace engine {
class RectTransform;
class Toggle;
}  // namespace engine

/// Builds the toggle of truss index `t` under `container`: "Truss_<t>_Toggle" (200 x 30) with a
/// grey "Background" (its target graphic), a white "Checkmark" (its check-mark graphic) and a
/// "Label" reading "Truss <t>" in the built-in font, size 14, black, middle-left. The toggle is on
/// and has no listener yet.
engine::Toggle& BuildTrussToggle(int t, engine::RectTransform& container);
