/*
 * Opens an SDL window with an OpenGL 3.3 core context, reports its drawable size and presents its
 * frames. Create starts SDL video, sets the context attributes, opens the window and makes the
 * context current, and each failing step undoes the earlier ones before it returns null. A
 * finished object therefore holds a live window and context plus one count on the SDL subsystems,
 * which the destructor gives back in reverse order.
 */
#include "frontend/GlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace frontend {
namespace {

// SDL's video subsystem is process-wide; the context keeps it alive while it lives.
bool InitVideo(DisplayMode mode) {
  if (mode == DisplayMode::Offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  } else {
    // Clear a hint a previous offscreen context may have left, unless the user set the driver.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  }
  // SDL counts subsystem starts, so each success here must be matched by one SDL_QuitSubSystem
  // with the same flags: on Create's failure paths or in the destructor.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error("Could not start SDL video ({}): {}",
                       mode == DisplayMode::Offscreen ? "offscreen" : "window", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

GlContext::GlContext(DisplayMode mode, SDL_Window* window, void* context)
    : mode_(mode), window_(window), context_(context) {}

std::unique_ptr<GlContext> GlContext::Create(DisplayMode mode, int width, int height,
                                             const std::string& title) {
  if (!InitVideo(mode)) return nullptr;
  // The attributes must be set before the window is created, because SDL picks the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= mode == DisplayMode::Window ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
  // Sizes below 1 are raised to 1, so a request of 0 x 0 opens a 1 x 1 window.
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(width, 1), std::max(height, 1), flags);
  if (!window) {
    engine::Log::Error("Could not open a window: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    engine::Log::Error("Could not create an OpenGL 3.3 core context: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  // epoxy gives major * 10 + minor, so 3.3 is 33 and a 3.1 driver is reported as "3.1" from 31 /
  // 10 and 31 % 10. The query needs a current context, hence its place after SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) {
    engine::Log::Error("OpenGL 3.3 is needed, the driver gives {}.{}", epoxy_gl_version() / 10,
                       epoxy_gl_version() % 10);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  engine::Log::Info("OpenGL {} on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                    mode == DisplayMode::Offscreen ? "offscreen" : SDL_GetCurrentVideoDriver());
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<GlContext>(new GlContext(mode, window, context));
}

// The context is released from the thread before it is deleted, and both go before the window and
// the video subsystem they depend on.
GlContext::~GlContext() {
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int GlContext::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // Never below 1, so a caller can divide by the size, for instance for an aspect ratio.
  return std::max(w, 1);
}

int GlContext::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return std::max(h, 1);
}

void GlContext::Resize(int width, int height) {
  if (width < 1 || height < 1) return;
  SDL_SetWindowSize(window_, width, height);
}

bool GlContext::isFullScreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool GlContext::SetSwapInterval(int interval) {
  // The stored value starts at -1, so a first request for 0 or 1 does reach the driver; repeating
  // the last request costs nothing.
  if (interval == swapInterval_) return true;
  if (SDL_GL_SetSwapInterval(interval) != 0) {
    engine::Log::Warning("The driver refused swap interval {}: {}", interval, SDL_GetError());
    swapInterval_ = interval;  // do not ask again every frame
    return false;
  }
  swapInterval_ = interval;
  return true;
}

void GlContext::Swap() {
  SDL_GL_SwapWindow(window_);
}

bool GlContext::DisplayAvailable() {
  // An explicit driver choice outranks the display variables. A variable that is set but empty
  // counts as unset, and one non-empty display variable of the two is enough.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "offscreen") return false;
  if (driver && *driver) return true;  // the user picked a driver: let it try
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace frontend
