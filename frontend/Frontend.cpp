/*
 * Ties a runtime to a GL context and a sound device, either of which may be missing. Create builds
 * the parts, and PollEvents, DrawFrame and Render each attach the runtime before using it.
 * DrawFrame advances sound first, then lets the UI and controls react to the pointer, and draws
 * only when there is a window. Window frames and requested pictures both end in DrawInto, which
 * renders the scene and then lays the UI over it in the same target. The display state's size, not
 * the window's, sets the picture size throughout.
 */
#include "frontend/Frontend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/render/DisplayState.h"
#include "engine/render/GizmoWorld.h"
#include "engine/render/QualityState.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StandardPipelineAsset.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/UiEventSystem.h"
#include "frontend/AudioPlayer.h"
#include "frontend/GlContext.h"
#include "frontend/GuiDrawer.h"
#include "frontend/ImGuiLayer.h"
#include "frontend/RenderTarget.h"
#include "frontend/SceneCollector.h"
#include "frontend/SceneRenderer.h"
#include "frontend/SdlInput.h"
#include "frontend/TextureCache.h"
#include "frontend/UiDrawer.h"
#include "frontend/WavWriter.h"

namespace frontend {
namespace {

// With any other pipeline, or none, render scale, sample count and shadow distance keep the
// defaults of RenderSettings, and post-processing is gathered as without HDR. The shadow
// resolution comes from the quality state either way.
RenderSettings SettingsOf(engine::Runtime& runtime) {
  RenderSettings s;
  const auto* asset = dynamic_cast<const engine::StandardPipelineAsset*>(
      runtime.Module<engine::QualityState>().renderPipeline());
  if (asset) {
    s.renderScale = asset->renderScale();
    s.msaaSamples = asset->msaaSampleCount();
    s.shadowDistance = asset->shadowDistance();
  }
  s.shadowResolution = runtime.Module<engine::QualityState>().shadowResolution();
  s.post = SceneCollector::PostProcessOf(runtime.Module<engine::RenderWorld>(), asset && asset->supportsHDR());
  return s;
}

// Flips the input's y, which counts up from the bottom, into the UI's, which counts down from the
// top: in a picture 720 high, y 700 becomes 20. The height must be that of the picture the pointer
// is measured in.
UiPointer PointerOf(engine::InputModule& input, int height) {
  UiPointer p;
  const glm::vec2 at = input.pointerPosition();
  p.x = at.x;
  p.y = static_cast<float>(height) - at.y;
  for (int i = 0; i < 3; ++i) p.down[i] = input.GetMouseButton(i);
  p.wheel = input.scrollDelta().y;
  return p;
}

}  // namespace

Frontend::Frontend(const FrontendConfig& config) : config_(config) {}

Frontend::~Frontend() {
  // GL objects go before the context, AL objects before the device.
  audio_.reset();
  // The two drawers were built from the font of imgui_, and ui_ and scene_ also from textures_, so
  // the users are released before what they refer to.
  ui_.reset();
  gui_.reset();
  imgui_.reset();
  scene_.reset();
  composite_.reset();
  windowPicture_.reset();
  textures_.reset();
  gl_.reset();
}

std::unique_ptr<Frontend> Frontend::Create(const FrontendConfig& config) {
  std::unique_ptr<Frontend> f(new Frontend(config));
  // Without a window, a screenshot or the offscreen flag no GL context is tried at all, which is
  // how a sound-only frontend comes about.
  const bool wantPicture = config.window || !config.screenshot.empty() || config.offscreenPictures;
  if (config.window) {
    f->gl_ = GlContext::Create(DisplayMode::Window, config.width, config.height, "softcar");
    if (!f->gl_) engine::Log::Warning("No window could be opened; drawing offscreen");
  }
  // Reached both when offscreen drawing was asked for and when the window failed to open, so
  // windowed() has to be asked for the real mode; config_.window only tells the wish.
  if (!f->gl_ && wantPicture)
    f->gl_ = GlContext::Create(DisplayMode::Offscreen, config.width, config.height, "softcar");
  if (f->gl_) {
    f->textures_ = std::make_unique<TextureCache>();
    f->scene_ = std::make_unique<SceneRenderer>(*f->textures_);
    f->imgui_ = std::make_unique<ImGuiLayer>(*f->gl_);
    f->ui_ = std::make_unique<UiDrawer>(*f->textures_, f->imgui_->font());
    f->gui_ = std::make_unique<GuiDrawer>(f->imgui_->font());
    // Render draws into this target whenever the frontend is not windowed, so it has to exist for
    // each offscreen context.
    if (f->gl_->mode() == DisplayMode::Offscreen) f->composite_ = std::make_unique<RenderTarget>();
  } else if (wantPicture) {
    engine::Log::Error("Neither a window nor an offscreen OpenGL context could be made");
  }
  std::unique_ptr<AudioDevice> device;
  // A recording takes precedence over audible sound: with audioOut set, the capture device is
  // opened even in a window and the sound flag is not consulted.
  if (!config.audioOut.empty()) {
    device = AudioDevice::OpenCapture();
  } else if (f->windowed() && config.sound) {
    device = AudioDevice::OpenSystemOrSilent();
  }
  if (device) f->audio_ = std::make_unique<AudioPlayer>(std::move(device));
  // One working half is enough, so a frontend with sound but no context is returned and gl_,
  // scene_, ui_ and the other drawing parts are then null. Methods that draw test gl_ first.
  if (!f->gl_ && !f->audio_) return nullptr;
  return f;
}

bool Frontend::windowed() const {
  return gl_ && gl_->mode() == DisplayMode::Window;
}

void Frontend::Attach(engine::Runtime& runtime) {
  // Makes repeated calls cheap and keeps the resolution set below from overwriting, each frame, a
  // size the game asked for later.
  if (attached_ == &runtime) return;
  attached_ = &runtime;
  // The pointer provider below captures this reference, so the input module must stay alive for as
  // long as the event system may call it.
  auto& input = runtime.Module<engine::InputModule>();
  // The retained UI reads the same pointer as the game: the real mouse, synthetic events or a
  // scripted input alike.
  runtime.Module<engine::UiEventSystem>().SetPointerProvider([&input](engine::Vector2& position, bool& down) {
    position = input.pointerPosition();
    down = input.GetMouseButton(0);
    return true;
  });
  auto& display = runtime.Module<engine::DisplayState>();
  if (gl_) {
    // A window reports its drawable size in pixels, which can differ from the configured size on a
    // high-density display; offscreen the configured size is used as it is.
    const int w = windowed() ? gl_->drawableWidth() : config_.width;
    const int h = windowed() ? gl_->drawableHeight() : config_.height;
    display.SetResolution(w, h, display.fullScreen());
  }
  displayVersion_ = display.version();
  controls_.SetKeyHelp(input.keyMapping());
  if (audio_) audio_->Attach(runtime.Module<engine::AudioWorld>());
}

void Frontend::ApplyDisplaySettings(engine::Runtime& runtime) {
  // The game's size and full-screen requests change what is drawn, never the window: the picture
  // is drawn at the requested size and scaled to the window, and full screen is only recorded
  // (the window never takes over the desktop).
  displayVersion_ = runtime.Module<engine::DisplayState>().version();
  // The interval is only ever 0 or 1, so a vSyncCount of 2 still waits for a single refresh.
  if (windowed()) gl_->SetSwapInterval(runtime.Module<engine::QualityState>().vSyncCount() > 0 ? 1 : 0);
}

bool Frontend::PollEvents(engine::Runtime& runtime) {
  Attach(runtime);
  // Without a context there is no window to query and no event is read, so closed_ stays false and
  // the caller's loop has to end by other means.
  if (!gl_) return !closed_;
  auto& input = runtime.Module<engine::InputModule>();
  auto& display = runtime.Module<engine::DisplayState>();
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(gl_->window(), &windowW, &windowH);
  // Window coordinates to the picture's pixels (drawn at the display state's size).
  const int drawH = display.height();
  // Mouse events arrive in window coordinates, while the game sees picture pixels. A 640x360
  // window showing a 1280x720 picture gives a scale of 2, so x 100 becomes 200. The max guards the
  // division against a window of zero size.
  const glm::vec2 scale = windowed() ? glm::vec2(static_cast<float>(display.width()) / static_cast<float>(std::max(windowW, 1)),
                                                 static_cast<float>(display.height()) / static_cast<float>(std::max(windowH, 1)))
                                     : glm::vec2(1.0f);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closed_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && windowed()) {
      // Resizing the window replaces any resolution the game had requested, so the picture matches
      // the window again.
      display.SetResolution(gl_->drawableWidth(), gl_->drawableHeight(), display.fullScreen());
      displayVersion_ = display.version();
    }
    imgui_->ProcessEvent(event);
    SdlInput::Feed(event, input, drawH, scale);
  }
  return !closed_;
}

void Frontend::DrawInto(engine::Runtime& runtime, int width, int height, float delta, unsigned target) {
  auto& world = runtime.Module<engine::RenderWorld>();
  const RenderSettings settings = SettingsOf(runtime);
  const bool shadows = runtime.Module<engine::QualityState>().shadows() && settings.shadowDistance > 0.0f;
  SceneCollector::Collect(world, shadows, list_);
  textures_->SetTextureLimit(runtime.Module<engine::QualityState>().masterTextureLimit());
  scene_->SetGizmos(runtime.FindModule<engine::GizmoWorld>());
  scene_->Render(list_, settings, width, height, target);
  // The UI must land on top of the finished scene in the caller's target, so framebuffer and
  // viewport are set again here instead of relying on the state the scene renderer leaves.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  const auto uiStart = std::chrono::steady_clock::now();
  const UiPointer pointer = PointerOf(runtime.Module<engine::InputModule>(), height);
  imgui_->BeginFrame(width, height, delta, pointer);
  ui_->Draw(world, width, height, pointer);
  if (const auto* gui = runtime.FindModule<engine::ImmediateGui>()) gui_->Draw(*gui);
  if (config_.onScreenControls) {
    controls_.Layout(width, height);
    controls_.Draw();
  }
  imgui_->EndFrame();
  if (scene_->profiling()) {
    // GL calls return before the GPU has done the work, so the clock is read only after everything
    // queued has finished. The wait stalls the pipeline, hence only while profiling.
    glFinish();
    uiMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - uiStart).count();
  }
  scene_->EndFrame();
  textures_->EndFrame();
  ++framesDrawn_;
}

void Frontend::DrawFrame(engine::Runtime& runtime) {
  Attach(runtime);
  ApplyDisplaySettings(runtime);
  const float delta = engine::Time::UnscaledDeltaTime();
  // Comes before the context test so that a sound-only frontend still plays or records.
  if (audio_) audio_->Update(runtime.Module<engine::AudioWorld>(), delta);
  if (!gl_) return;
  auto& display = runtime.Module<engine::DisplayState>();
  const int width = display.width();
  const int height = display.height();
  const UiPointer pointer = PointerOf(runtime.Module<engine::InputModule>(), height);
  // Interaction and controls run before the offscreen return below, so UI and input keep working
  // in headless runs where no frame is drawn.
  ui_->Interact(runtime.Module<engine::RenderWorld>(), height, pointer);
  if (config_.onScreenControls) {
    controls_.Layout(width, height);
    controls_.Update(pointer, runtime.Module<engine::InputModule>());
  }
  if (!windowed()) return;  // offscreen: only the pictures Finish or Render ask for are drawn
  DrawWindow(runtime, delta);
  gl_->Swap();
  // The pacer may stand back only if the swap really waits. When either the context's interval or
  // the quality setting is 0, the pacer sleeps to the target rate instead.
  const bool vsync = gl_->swapInterval() > 0 && runtime.Module<engine::QualityState>().vSyncCount() > 0;
  pacer_.Wait(display.targetFrameRate(), vsync);
}

void Frontend::DrawWindow(engine::Runtime& runtime, float delta) {
  auto& display = runtime.Module<engine::DisplayState>();
  const int width = display.width(), height = display.height();
  const int windowW = gl_->drawableWidth(), windowH = gl_->drawableHeight();
  // Equal sizes draw straight into the window's framebuffer 0 and free the intermediate picture. A
  // 960x540 request in a 1920x1080 window takes the path below and is stretched to twice its size.
  if (width == windowW && height == windowH) {
    windowPicture_.reset();
    DrawInto(runtime, width, height, delta, 0);
    return;
  }
  // A requested resolution other than the window's: drawn at that size, scaled to the window.
  if (!windowPicture_) windowPicture_ = std::make_unique<RenderTarget>();
  windowPicture_->Ensure(width, height, 1);
  DrawInto(runtime, width, height, delta, windowPicture_->framebuffer());
  windowPicture_->PresentTo(0, windowW, windowH);
}

Image Frontend::Render(engine::Runtime& runtime) {
  Attach(runtime);
  if (!gl_) return {};
  auto& display = runtime.Module<engine::DisplayState>();
  const float delta = engine::Time::UnscaledDeltaTime();
  if (windowed()) {
    // The window's picture, as shown.
    DrawWindow(runtime, delta);
    // Nothing has been swapped since DrawWindow, so the back buffer still holds the new frame;
    // after a swap its contents would be undefined. The image has the window's size, even if the
    // game draws at another.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    Image image = Screenshot::Read(gl_->drawableWidth(), gl_->drawableHeight());
    return image;
  }
  const int width = display.width();
  const int height = display.height();
  composite_->Ensure(width, height, 1);
  DrawInto(runtime, width, height, delta, composite_->framebuffer());
  glBindFramebuffer(GL_FRAMEBUFFER, composite_->framebuffer());
  Image image = Screenshot::Read(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

// The two outputs are independent: a failed screenshot does not keep the recording from being
// written, and either failure makes the result false. Outputs that were not asked for count as
// success.
bool Frontend::Finish(engine::Runtime& runtime) {
  bool ok = true;
  if (!config_.screenshot.empty()) {
    if (!gl_) {
      engine::Log::Error("Screenshot \"{}\" not written: there is no OpenGL context",
                         config_.screenshot.string());
      ok = false;
    } else if (Screenshot::WritePng(config_.screenshot, Render(runtime))) {
      engine::Log::Info("Screenshot written to {}", config_.screenshot.string());
    } else {
      ok = false;
    }
  }
  if (!config_.audioOut.empty()) {
    // A player on the system device has no recording to write, so the device's kind is checked as
    // well as its presence.
    if (!audio_ || audio_->device().kind() != AudioDevice::Kind::Capture) {
      engine::Log::Error("Sound recording \"{}\" not written: the loopback device could not be opened",
                         config_.audioOut.string());
      ok = false;
    } else if (WavWriter::Write(config_.audioOut, audio_->device().captured(), AudioDevice::kChannels,
                                audio_->device().sampleRate())) {
      engine::Log::Info("Sound written to {}", config_.audioOut.string());
    } else {
      ok = false;
    }
  }
  return ok;
}

}  // namespace frontend
