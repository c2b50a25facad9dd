/*
 * Turns one draw list into finished pixels. Render first picks the output, either the given
 * framebuffer or the scaled target, then runs the passes camera by camera into it. The cameras
 * share one colour image, so a later camera draws over an earlier one inside its own viewport
 * rectangle. After the loop the target is post-processed or presented, and the given framebuffer
 * is left bound with a full-size viewport. A current GL context is needed from construction on.
 */
#include "frontend/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "frontend/Shaders.h"
#include "frontend/SkyColors.h"

namespace frontend {

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment) {
  locSkyInverse_ = sky_.Location("uInverseViewProjection");
  locZenith_ = sky_.Location("uZenith");
  locHorizon_ = sky_.Location("uHorizon");
  locGround_ = sky_.Location("uGround");
  // The sky has no vertex attributes, but a core profile still refuses to draw without a bound
  // vertex array.
  glGenVertexArrays(1, &skyVao_);
}

void SceneRenderer::DrawSky(const CameraItem& camera) {
  if (!sky_.valid()) return;
  sky_.Use();
  // Takes clip-space corners back to world space, where the sky shader derives its view
  // directions.
  sky_.Set(locSkyInverse_, glm::inverse(camera.projection * camera.view));
  sky_.Set(locZenith_, SkyColors::kZenith);
  sky_.Set(locHorizon_, SkyColors::kHorizon);
  sky_.Set(locGround_, SkyColors::kGround);
  glEnable(GL_DEPTH_TEST);
  // The sky's depth equals the cleared depth of 1.0, so a strict GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao_);
  // A single triangle reaching past the screen edges covers every pixel once.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::Mark(double& slot) {
  if (!profiling_) return;
  // Blocks until the GPU is done, so the interval covers execution and not just command
  // submission.
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  // Adds rather than assigns: with several cameras a slot holds their sum.
  slot += std::chrono::duration<double, std::milli>(now - mark_).count();
  mark_ = now;
}

void SceneRenderer::Render(const DrawList& list, const RenderSettings& settings, int width, int height,
                           unsigned framebuffer) {
  const float scale = std::clamp(settings.renderScale, 0.1f, 2.0f);
  // 1280 x 720 at scale 0.5 gives 640 x 360; the lower bound of 1 keeps a tiny window from
  // producing an empty target.
  const int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int th = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  // At full scale without multisampling the scene goes straight into the given framebuffer;
  // otherwise into the scaled target, copied over at the end.
  const bool direct = tw == width && th == height && settings.msaaSamples <= 1 && !settings.post.active();
  const auto bind = [&] {
    if (direct) {
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      glViewport(0, 0, width, height);
    } else {
      target_.BindForDrawing();
    }
  };
  if (!direct) target_.Ensure(tw, th, settings.msaaSamples, settings.post.hdr);
  bind();
  // glClear obeys both the scissor box and the depth mask, so state left by an earlier pass could
  // make this clear partial.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const LightItem* sun = SunOf(list);
  const LightItem* shadowLight = sun && sun->shadows ? sun : nullptr;
  const int resolution = std::clamp(settings.shadowResolution, 256, 8192);
  // The map is created on first need and rebuilt when the clamped resolution changes; a baked
  // light uses bakedShadow_ instead.
  if (shadowLight && !shadowLight->baked && (!shadow_ || shadow_->size() != resolution)) {
    shadow_ = std::make_unique<ShadowPass>(resolution);
  }
  const ShadowPass* shadowMap = shadowLight ? (shadowLight->baked ? &bakedShadow_ : shadow_.get()) : nullptr;
  times_ = {};
  double ignored = 0.0;
  // Only starts the clock; the time since the previous frame goes into a throwaway slot.
  Mark(ignored);
  for (const CameraItem& camera : list.cameras) {
    // One map serves all cameras in turn, so it is drawn right before the surfaces that read it.
    if (shadowLight && shadowLight->baked) {
      bakedShadow_.DrawBaked(list, *shadowLight, camera, kBakedShadowRadius, meshes_);
    } else if (shadowLight) {
      shadow_->Draw(list, *shadowLight, camera, settings.shadowDistance, meshes_);
    }
    Mark(times_.shadow);
    bind();
    // Viewports are fractions of the output: x 0.5 and width 0.5 of 1280 pixels give x = 640, w =
    // 640.
    const int x = static_cast<int>(std::lround(camera.viewport.x * static_cast<float>(tw)));
    const int y = static_cast<int>(std::lround(camera.viewport.y * static_cast<float>(th)));
    const int w = std::max(1, static_cast<int>(std::lround(camera.viewport.z * static_cast<float>(tw))));
    const int h = std::max(1, static_cast<int>(std::lround(camera.viewport.w * static_cast<float>(th))));
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; the scissor box does, and keeps this camera's clear off
    // its neighbours.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
      case CameraItem::Clear::Color:
        glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraItem::Clear::Sky:
      case CameraItem::Clear::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraItem::Clear::Nothing:
        break;
    }
    glDisable(GL_SCISSOR_TEST);
    surfaces_.DrawOpaque(list, camera, shadowMap, meshes_, textures_);
    // The sky after the opaque meshes, at the far plane: only the pixels they left are shaded.
    if (camera.clear == CameraItem::Clear::Sky) DrawSky(camera);
    Mark(times_.surfaces);
    // Takes neither list nor camera, so it depends on the DrawOpaque call just made for this
    // camera.
    surfaces_.DrawTransparent(meshes_, textures_);
    particles_.Draw(list, camera, textures_);
    Mark(times_.transparent);
    lines_.Draw(list, camera);
    gizmos_.Draw(camera);
    Mark(times_.lines);
  }
  if (settings.post.active()) {
    // An active post chain rules out direct drawing, so the target holds the scene; it is resolved
    // before its texture is read.
    target_.Resolve();
    post_.Apply(settings.post, target_.colorTexture(), tw, th, framebuffer, width, height);
  } else if (!direct) {
    target_.PresentTo(framebuffer, width, height);
  }
  Mark(times_.post);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
}

}  // namespace frontend
