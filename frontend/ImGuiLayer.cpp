/*
 * Runs a Dear ImGui context on the window's GL context. The constructor creates the context, loads
 * the font and starts both backends; after that each frame is BeginFrame, the UI code, then
 * EndFrame, with key, text and window events passed in through ProcessEvent. ImGui works on a
 * global current context, so each of these methods selects its own first.
 */
#include "frontend/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "frontend/GlContext.h"

namespace frontend {

const char* ImGuiLayer::FontPath() {
  static constexpr const char* kCandidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
  for (const char* path : kCandidates) {
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be checked counts as absent and
    // the next one is tried.
    if (std::filesystem::exists(path, ec)) return path;
  }
  return "";
}

ImGuiLayer::ImGuiLayer(GlContext& gl) : gl_(gl) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the program
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0.0f;
  style.WindowBorderSize = 0.0f;
  style.WindowPadding = ImVec2(0.0f, 0.0f);
  style.FrameRounding = 3.0f;

  // Latin plus Cyrillic (the game's texts include "м"), and a few signs the UI shows.
  static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0400, 0x052F, 0x2000, 0x206F,
                                    0x2190, 0x21FF, 0x25A0, 0x25FF, 0};
  const char* path = FontPath();
  if (*path) font_ = io.Fonts->AddFontFromFileTTF(path, kFontSize, nullptr, kRanges);
  if (font_) {
    fontLoaded_ = true;
  } else {
    engine::Log::Warning(
        "The UI font DejaVu Sans was not found; texts use ImGui's built-in font (no Cyrillic)");
    // Keeps font_ usable when no file was loaded; fontLoaded_ stays false to tell the two cases
    // apart.
    font_ = io.Fonts->AddFontDefault();
  }
  ImGui_ImplSDL2_InitForOpenGL(gl_.window(), gl_.glContext());
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

ImGuiLayer::~ImGuiLayer() {
  ImGui::SetCurrentContext(context_);
  // The backends keep their state in the ImGui context, so they shut down before it is destroyed.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  ImGui::SetCurrentContext(context_);
  // Mouse events are not passed: the pointer comes from the runtime's input each frame.
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_WINDOWEVENT:
      ImGui_ImplSDL2_ProcessEvent(&event);
      break;
    default:
      break;
  }
}

void ImGuiLayer::BeginFrame(int width, int height, float deltaSeconds, const UiPointer& pointer) {
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // The draw size is the drawable's; UI coordinates are drawable pixels.
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // ImGui requires a positive time step, so a paused frame of 0 seconds becomes 0.0001.
  io.DeltaTime = std::max(deltaSeconds, 1e-4f);
  // A negative x means there is no pointer; -FLT_MAX is ImGui's own mark for that.
  io.MousePos = pointer.x < 0.0f ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(pointer.x, pointer.y);
  for (int i = 0; i < 3; ++i) io.MouseDown[i] = pointer.down[i];
  io.MouseWheel = pointer.wheel;
  ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
  ImGui::SetCurrentContext(context_);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace frontend
