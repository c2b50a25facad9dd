#include "frontend/SurfacePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <numeric>

#include "engine/render/Material.h"
#include "frontend/FrustumCuller.h"
#include "frontend/MeshCache.h"
#include "frontend/Shaders.h"
#include "frontend/ShadowPass.h"
#include "frontend/SkyColors.h"
#include "frontend/TextureCache.h"

namespace frontend {

float SurfacePass::SmoothnessOf(const engine::Material* material) {
  if (!material) return 0.0f;
  const char* property = material->HasProperty("_Glossiness") ? "_Glossiness" : "_Smoothness";
  const float s = material->GetFloat(property);
  return std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
}

SurfacePass::Locations SurfacePass::Find(const ShaderProgram& p) {
  return {p.Location("uModel"),          p.Location("uNormalMatrix"),
          p.Location("uViewProjection"), p.Location("uLightViewProjection"),
          p.Location("uColor"),          p.Location("uMode"),
          p.Location("uHasNormals"),     p.Location("uHasTexture"),
          p.Location("uTexture"),        p.Location("uAmbientSky"),
          p.Location("uAmbientGround"),  p.Location("uZenith"),
          p.Location("uHorizon"),        p.Location("uGround"),
          p.Location("uSmoothness"),
          p.Location("uCameraPosition"), p.Location("uSunOn"),
          p.Location("uSunDirection"),   p.Location("uSunColor"),
          p.Location("uShadows"),        p.Location("uShadowStrength"),
          p.Location("uShadowBias"),     p.Location("uShadowMap"),
          p.Location("uLightCount"),     p.Location("uLightPosition[0]"),
          p.Location("uLightColor[0]"),  p.Location("uLightDirection[0]"),
          p.Location("uShadowSoft")};
}

SurfacePass::SurfacePass()
    : surface_("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment),
      wireframe_("wireframe", shaders::kSurfaceVertex, shaders::kWireframeFragment) {
  surfaceLoc_ = Find(surface_);
  wireframeLoc_ = Find(wireframe_);
}

void SurfacePass::SetFrameUniforms(const ShaderProgram& p, const Locations& loc, const DrawList& list,
                                   const CameraItem& camera, const ShadowPass* shadow, bool& shadowsOn) {
  p.Use();
  p.Set(loc.viewProjection, camera.projection * camera.view);
  p.Set(loc.cameraPosition, camera.position);
  p.Set(loc.ambientSky, SkyColors::kAmbientSky);
  p.Set(loc.ambientGround, SkyColors::kAmbientGround);
  p.Set(loc.zenith, SkyColors::kZenith);
  p.Set(loc.horizon, SkyColors::kHorizon);
  p.Set(loc.ground, SkyColors::kGround);
  p.Set(loc.texture, 0);
  p.Set(loc.shadowMap, 1);

  // The sun (see SunOf); point and spot lights go to the small light list.
  const LightItem* sun = SunOf(list);
  glm::vec4 positions[kMaxLights]{};
  glm::vec4 colors[kMaxLights]{};
  glm::vec3 directions[kMaxLights]{};
  int count = 0;
  for (const LightItem& l : list.lights) {
    if (l.kind == LightItem::Kind::Directional) continue;  // a second sun is not drawn
    if (count == kMaxLights) continue;
    const float cosHalf =
        l.kind == LightItem::Kind::Spot ? std::cos(glm::radians(l.spotAngle * 0.5f)) : -1.0f;
    positions[count] = glm::vec4(l.position, l.range);
    colors[count] = glm::vec4(l.color, cosHalf);
    directions[count] = glm::length(l.direction) > 0.0f ? glm::normalize(l.direction) : glm::vec3(0, 0, 1);
    ++count;
  }
  p.Set(loc.sunOn, sun ? 1 : 0);
  if (sun) {
    const glm::vec3 d =
        glm::length(sun->direction) > 0.0f ? glm::normalize(sun->direction) : glm::vec3(0, -1, 0);
    p.Set(loc.sunDirection, d);
    p.Set(loc.sunColor, sun->color);
    p.Set(loc.shadowStrength, sun->shadowStrength);
    p.Set(loc.shadowSoft, sun->softShadows ? 1 : 0);
  }
  p.Set(loc.lightCount, count);
  if (count > 0 && loc.lightPosition >= 0) {
    glUniform4fv(loc.lightPosition, count, glm::value_ptr(positions[0]));
    glUniform4fv(loc.lightColor, count, glm::value_ptr(colors[0]));
    glUniform3fv(loc.lightDirection, count, glm::value_ptr(directions[0]));
  }
  shadowsOn = shadow && sun && sun->shadows;
  if (shadowsOn) {
    p.Set(loc.lightViewProjection, shadow->lightViewProjection());
    p.Set(loc.shadowBias, shadow->bias());
  }
}

void SurfacePass::DrawOpaque(const DrawList& list, const CameraItem& camera, const ShadowPass* shadow,
                             MeshCache& meshes, TextureCache& textures) {
  opaque_.clear();
  transparent_.clear();
  if (!surface_.valid()) return;
  bool shadowsOn = false;
  if (wireframe_.valid()) SetFrameUniforms(wireframe_, wireframeLoc_, list, camera, shadow, shadowsOn);
  SetFrameUniforms(surface_, surfaceLoc_, list, camera, shadow, shadowsOn);
  bound_ = &surface_;
  if (shadowsOn) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow->depthTexture());
    glActiveTexture(GL_TEXTURE0);
  }
  cameraPosition_ = camera.position;
  cameraForward_ = camera.forward;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the engine's front faces wind clockwise
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  const FrustumCuller culler(camera.projection * camera.view);
  for (const frontend::DrawItem& item : list.items) {
    if (!camera.cullingMask.Contains(item.layer) || !culler.Visible(item)) continue;
    (item.transparent ? transparent_ : opaque_).push_back(&item);
  }
  // Opaque near to far, so hidden fragments fail the depth test before they are shaded.
  DrawSorted(opaque_, meshes, textures, shadowsOn);
  shadowsOn_ = shadowsOn;
  glBindVertexArray(0);
}

void SurfacePass::DrawTransparent(MeshCache& meshes, TextureCache& textures) {
  if (transparent_.empty()) return;
  bound_ = nullptr;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawSorted(transparent_, meshes, textures, shadowsOn_);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void SurfacePass::DrawSorted(std::vector<const frontend::DrawItem*>& items, MeshCache& meshes,
                             TextureCache& textures, bool shadowsOn) {
  if (items.empty()) return;
  // Distance of each item's bounds centre along the view axis.
  depths_.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const glm::vec3 centre = glm::vec3(items[i]->model * glm::vec4(items[i]->mesh->bounds().center, 1.0f));
    depths_[i] = glm::dot(centre - cameraPosition_, cameraForward_);
  }
  order_.resize(items.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  const bool farFirst = items.front()->transparent;
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    return farFirst ? depths_[a] > depths_[b] : depths_[a] < depths_[b];
  });
  for (std::size_t i : order_) DrawItem(*items[i], meshes, textures, shadowsOn);
}

void SurfacePass::DrawItem(const frontend::DrawItem& item, MeshCache& meshes, TextureCache& textures,
                           bool shadowsOn) {
  const bool wire = item.mode == SurfaceMode::Wireframe && wireframe_.valid();
  const ShaderProgram& p = wire ? wireframe_ : surface_;
  const Locations& loc = wire ? wireframeLoc_ : surfaceLoc_;
  if (bound_ != &p) {
    p.Use();
    bound_ = &p;
  }
  GpuMesh& gpu = meshes.Get(*item.mesh);
  const engine::Color c = item.material ? item.material->color() : engine::Color::white;
  unsigned texture = 0;
  if (item.material && gpu.hasUvs()) {
    if (const auto tex = item.material->mainTexture()) texture = textures.Get(*tex);
  }
  p.Set(loc.model, item.model);
  p.Set(loc.normalMatrix, glm::mat3(glm::transpose(glm::inverse(item.model))));
  p.Set(loc.color, glm::vec4(c.r, c.g, c.b, c.a));
  p.Set(loc.smoothness, SmoothnessOf(item.material));
  p.Set(loc.mode, static_cast<int>(item.mode));
  p.Set(loc.hasNormals, gpu.hasNormals() ? 1 : 0);
  p.Set(loc.hasTexture, texture != 0 ? 1 : 0);
  p.Set(loc.shadows, shadowsOn && item.receiveShadows ? 1 : 0);
  if (texture != 0) glBindTexture(GL_TEXTURE_2D, texture);
  gpu.Bind();
  gpu.Draw(item.firstIndex, item.indexCount);
}

}  // namespace frontend
