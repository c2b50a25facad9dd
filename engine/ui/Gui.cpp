/*
 * Forwards static GUI calls to the current runtime's ImmediateGui. Layout calls first reserve a
 * rectangle sized by the text's line count, then go through the same Gui calls as explicitly
 * placed elements. Each reservation moves the layout cursor, so call order sets the position on
 * screen.
 */
#include "engine/ui/Gui.h"

#include <algorithm>

#include "engine/ui/ImmediateGui.h"

namespace engine {
namespace {

int LineCount(const std::string& text) {
  // Empty text counts as one line, and a trailing newline adds a line.
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

void Gui::Label(const Rect& rect, const std::string& text) {
  ImmediateGui::Current().Add(GuiCommand::Kind::Label, rect, text);
}

void Gui::Box(const Rect& rect, const std::string& text) {
  ImmediateGui::Current().Add(GuiCommand::Kind::Box, rect, text);
}

bool Gui::Button(const Rect& rect, const std::string& text) {
  ImmediateGui& gui = ImmediateGui::Current();
  gui.Add(GuiCommand::Kind::Button, rect, text);
  // The rectangle just drawn is also the one hit-tested, and a hit uses up the click, so a later
  // overlapping button does not get it.
  return gui.TakeClick(rect);
}

void Gui::BeginArea(const Rect& area) {
  ImmediateGui::Current().BeginArea(area);
}

void Gui::EndArea() {
  ImmediateGui::Current().EndArea();
}

Color Gui::color() {
  return ImmediateGui::Current().color();
}

void Gui::SetColor(const Color& c) {
  ImmediateGui::Current().SetColor(c);
}

void GuiLayout::Label(const std::string& text) {
  Gui::Label(ImmediateGui::Current().NextLayoutRect(LineCount(text)), text);
}

void GuiLayout::Box(const std::string& text) {
  Gui::Box(ImmediateGui::Current().NextLayoutRect(LineCount(text)), text);
}

bool GuiLayout::Button(const std::string& text) {
  return Gui::Button(ImmediateGui::Current().NextLayoutRect(LineCount(text)), text);
}

void GuiLayout::Space(float pixels) {
  ImmediateGui::Current().LayoutSpace(pixels);
}

}  // namespace engine
