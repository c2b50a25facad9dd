#pragma once

#include <string>
#include <vector>

#include "engine/core/RuntimeModule.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Rect.h"

namespace engine {

class Runtime;

/// One element drawn by the immediate-mode GUI this frame.
struct GuiCommand {
  enum class Kind { Label, Box, Button };
  Kind kind = Kind::Label;
  /// GUI pixels: origin at the top-left corner of the screen, y down.
  Rect rect;
  std::string text;
  Color color = Color::white;
};

/// The immediate-mode GUI of one runtime. Each frame the list is cleared after LateUpdate, the
/// components' OnGUI calls record labels, boxes and buttons into it (through `Gui`), and the
/// frontend draws the list after the GUI pass. Clicks (a press and a release inside the same
/// button) reach `Gui::Button` in the GUI pass of the frame after they happened, or of the same
/// frame when they came before its LateUpdate.
class ImmediateGui : public RuntimeModule {
 public:
  /// Height of one layout line in GUI pixels (a 14-pixel font with its margins).
  static constexpr float kLineHeight = 21.0f;
  /// Gap between layout elements.
  static constexpr float kSpacing = 2.0f;

  explicit ImmediateGui(Runtime& runtime);

  static ImmediateGui& Current();

  const std::vector<GuiCommand>& commands() const { return commands_; }

  void Add(GuiCommand::Kind kind, const Rect& rect, std::string text);
  /// True when a click of this frame landed in `rect` (each click serves one button).
  bool TakeClick(const Rect& rect);

  void BeginArea(const Rect& area);
  void EndArea();
  /// The next layout rectangle of `lines` lines in the current area (the screen without one).
  Rect NextLayoutRect(int lines);
  void LayoutSpace(float pixels);

  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

  /// Screen pixels (origin bottom-left), as UiEventSystem forwards them.
  void PointerDown(const Vector2& screenPosition);
  void PointerUp(const Vector2& screenPosition);

  void AfterLateUpdate() override;

 private:
  struct Click {
    Vector2 down;
    Vector2 up;
    bool used;
  };
  struct Area {
    Rect rect;
    float cursor;
  };
  Vector2 ToGui(const Vector2& screen) const;

  std::vector<GuiCommand> commands_;
  std::vector<Area> areas_;
  float screenCursor_ = 0.0f;
  std::vector<Click> pending_;
  std::vector<Click> frameClicks_;
  bool pressed_ = false;
  Vector2 pressAt_{0.0f};
  Color color_ = Color::white;
};

}  // namespace engine
