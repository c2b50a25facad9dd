#pragma once

#include <memory>

struct ImGuiContext;
struct ImFont;
union SDL_Event;

namespace frontend {

class GlContext;

/// Pointer state handed to Dear ImGui each frame, in window pixels from the top-left corner.
struct UiPointer {
  float x = -1.0f;
  float y = -1.0f;
  bool down[3] = {false, false, false};
  float wheel = 0.0f;
};

/// Dear ImGui on the frontend's GL context: its own ImGui context, the UI font (DejaVu Sans with
/// Latin and Cyrillic glyphs, the engine's built-in default font), the SDL2 backend for keys and
/// the OpenGL 3 backend for drawing. The pointer comes from the runtime's input (so scripted and
/// synthetic pointer events drive the UI like the real mouse).
class ImGuiLayer {
 public:
  static constexpr float kFontSize = 18.0f;

  explicit ImGuiLayer(GlContext& gl);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  /// Keyboard and text events for ImGui.
  void ProcessEvent(const SDL_Event& event);
  /// Starts an ImGui frame of `width` x `height` pixels.
  void BeginFrame(int width, int height, float deltaSeconds, const UiPointer& pointer);
  /// Draws what the frame built into the bound framebuffer.
  void EndFrame();

  /// The UI font at `size` pixels (one loaded size, scaled).
  ImFont* font() const { return font_; }
  bool fontLoaded() const { return fontLoaded_; }

  /// The path of the UI font file, empty when it is missing.
  static const char* FontPath();

 private:
  GlContext& gl_;
  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
  bool fontLoaded_ = false;
};

}  // namespace frontend
