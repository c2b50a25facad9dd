/*
 * Forwards the static screen calls to the display state of whichever runtime is current. Each call
 * looks the state up again through State(), so no pointer is kept that a change of runtime could
 * leave stale.
 */
#include "engine/render/Screen.h"

#include "engine/core/Runtime.h"
#include "engine/render/DisplayState.h"

namespace engine {
namespace {
// Null when no runtime is current, so every caller tests the result first.
DisplayState* State() {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime ? &runtime->Module<DisplayState>() : nullptr;
}
}  // namespace

int Screen::width() {
  const DisplayState* s = State();
  return s ? s->width() : DisplayState::kDefaultWidth;
}

int Screen::height() {
  const DisplayState* s = State();
  return s ? s->height() : DisplayState::kDefaultHeight;
}

bool Screen::fullScreen() {
  const DisplayState* s = State();
  return s && s->fullScreen();
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (DisplayState* s = State()) s->SetResolution(width, height, fullScreen);
}

void Screen::SetFullScreen(bool fullScreen) {
  if (DisplayState* s = State()) s->SetFullScreen(fullScreen);
}

int Screen::targetFrameRate() {
  const DisplayState* s = State();
  // -1 stands for an unlimited rate, as in the setter's contract.
  return s ? s->targetFrameRate() : -1;
}

void Screen::SetTargetFrameRate(int fps) {
  if (DisplayState* s = State()) s->SetTargetFrameRate(fps);
}

}  // namespace engine
