#include "frontend/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "frontend/Shaders.h"

namespace frontend {

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment) {
  locSkyInverse_ = sky_.Location("uInverseViewProjection");
  locZenith_ = sky_.Location("uZenith");
  locHorizon_ = sky_.Location("uHorizon");
  locGround_ = sky_.Location("uGround");
  glGenVertexArrays(1, &skyVao_);
}

void SceneRenderer::DrawSky(const CameraItem& camera) {
  if (!sky_.valid()) return;
  sky_.Use();
  sky_.Set(locSkyInverse_, glm::inverse(camera.projection * camera.view));
  sky_.Set(locZenith_, glm::vec3(0.32f, 0.52f, 0.82f));
  sky_.Set(locHorizon_, glm::vec3(0.78f, 0.85f, 0.92f));
  sky_.Set(locGround_, glm::vec3(0.36f, 0.35f, 0.33f));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::Render(const DrawList& list, const RenderSettings& settings, int width, int height,
                           unsigned framebuffer) {
  const float scale = std::clamp(settings.renderScale, 0.1f, 2.0f);
  const int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int th = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  // At full scale without multisampling the scene goes straight into the given framebuffer;
  // otherwise into the scaled target, copied over at the end.
  const bool direct = tw == width && th == height && settings.msaaSamples <= 1;
  const auto bind = [&] {
    if (direct) {
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      glViewport(0, 0, width, height);
    } else {
      target_.BindForDrawing();
    }
  };
  if (!direct) target_.Ensure(tw, th, settings.msaaSamples);
  bind();
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const LightItem* shadowLight = nullptr;
  for (const LightItem& l : list.lights) {
    if (l.shadows) shadowLight = &l;
  }
  for (const CameraItem& camera : list.cameras) {
    if (shadowLight) shadow_.Draw(list, *shadowLight, camera, settings.shadowDistance, meshes_);
    bind();
    const int x = static_cast<int>(std::lround(camera.viewport.x * static_cast<float>(tw)));
    const int y = static_cast<int>(std::lround(camera.viewport.y * static_cast<float>(th)));
    const int w = std::max(1, static_cast<int>(std::lround(camera.viewport.z * static_cast<float>(tw))));
    const int h = std::max(1, static_cast<int>(std::lround(camera.viewport.w * static_cast<float>(th))));
    glViewport(x, y, w, h);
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
    surfaces_.DrawOpaque(list, camera, shadowLight ? &shadow_ : nullptr, meshes_, textures_);
    // The sky after the opaque meshes, at the far plane: only the pixels they left are shaded.
    if (camera.clear == CameraItem::Clear::Sky) DrawSky(camera);
    surfaces_.DrawTransparent(meshes_, textures_);
    lines_.Draw(list, camera);
    particles_.Draw(list, camera, textures_);
    gizmos_.Draw(camera);
  }
  if (!direct) target_.PresentTo(framebuffer, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
}

}  // namespace frontend
