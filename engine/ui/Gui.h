#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Rect.h"

namespace engine {

/// Immediate-mode GUI calls for OnGUI (current runtime's ImmediateGui). Rectangles are GUI
/// pixels: origin at the top-left corner of the screen, y down.
class Gui {
 public:
  static void Label(const Rect& rect, const std::string& text);
  static void Box(const Rect& rect, const std::string& text);
  /// Draws a button; true in the GUI pass that sees a click on it.
  static bool Button(const Rect& rect, const std::string& text);
  /// Layout calls (GuiLayout) stack their elements inside the area, top to bottom.
  static void BeginArea(const Rect& area);
  static void EndArea();
  /// Colour of the elements recorded next (white until set; it keeps its value across frames).
  static Color color();
  static void SetColor(const Color& c);
};

/// Automatic layout: elements one below the other in the current area.
class GuiLayout {
 public:
  static void Label(const std::string& text);
  static void Box(const std::string& text);
  static bool Button(const std::string& text);
  static void Space(float pixels);
};

}  // namespace engine
