#include "frontend/SurfacePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <numeric>

#include "engine/render/Material.h"
#include "frontend/MeshCache.h"
#include "frontend/Shaders.h"
#include "frontend/ShadowPass.h"
#include "frontend/TextureCache.h"

namespace frontend {

SurfacePass::SurfacePass() : program_("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment) {
  const ShaderProgram& p = program_;
  loc_ = {p.Location("uModel"),          p.Location("uNormalMatrix"),
          p.Location("uViewProjection"), p.Location("uLightViewProjection"),
          p.Location("uColor"),          p.Location("uMode"),
          p.Location("uHasNormals"),     p.Location("uHasTexture"),
          p.Location("uTexture"),        p.Location("uAmbient"),
          p.Location("uCameraPosition"), p.Location("uSunOn"),
          p.Location("uSunDirection"),   p.Location("uSunColor"),
          p.Location("uShadows"),        p.Location("uShadowStrength"),
          p.Location("uShadowBias"),     p.Location("uShadowMap"),
          p.Location("uLightCount"),     p.Location("uLightPosition[0]"),
          p.Location("uLightColor[0]"),  p.Location("uLightDirection[0]")};
}

void SurfacePass::Draw(const DrawList& list, const CameraItem& camera, const ShadowPass* shadow,
                       MeshCache& meshes, TextureCache& textures) {
  if (!program_.valid()) return;
  program_.Use();
  program_.Set(loc_.viewProjection, camera.projection * camera.view);
  program_.Set(loc_.cameraPosition, camera.position);
  program_.Set(loc_.ambient, ambient_);
  program_.Set(loc_.texture, 0);
  program_.Set(loc_.shadowMap, 1);

  // The first directional light is the sun; the others go to the small light list.
  const LightItem* sun = nullptr;
  glm::vec4 positions[kMaxLights]{};
  glm::vec4 colors[kMaxLights]{};
  glm::vec3 directions[kMaxLights]{};
  int count = 0;
  for (const LightItem& l : list.lights) {
    if (l.kind == LightItem::Kind::Directional && !sun) {
      sun = &l;
    } else if (count < kMaxLights) {
      glm::vec3 color = l.color;
      float cosHalf = -1.0f;
      if (l.kind == LightItem::Kind::Directional) continue;  // a second sun: not drawn
      if (l.kind == LightItem::Kind::Spot) cosHalf = std::cos(glm::radians(l.spotAngle * 0.5f));
      positions[count] = glm::vec4(l.position, l.range);
      colors[count] = glm::vec4(color, cosHalf);
      directions[count] = glm::length(l.direction) > 0.0f ? glm::normalize(l.direction) : glm::vec3(0, 0, 1);
      ++count;
    }
  }
  program_.Set(loc_.sunOn, sun ? 1 : 0);
  if (sun) {
    const glm::vec3 d =
        glm::length(sun->direction) > 0.0f ? glm::normalize(sun->direction) : glm::vec3(0, -1, 0);
    program_.Set(loc_.sunDirection, d);
    program_.Set(loc_.sunColor, sun->color);
    program_.Set(loc_.shadowStrength, sun->shadowStrength);
  }
  program_.Set(loc_.lightCount, count);
  if (count > 0) {
    glUniform4fv(loc_.lightPosition, count, glm::value_ptr(positions[0]));
    glUniform4fv(loc_.lightColor, count, glm::value_ptr(colors[0]));
    glUniform3fv(loc_.lightDirection, count, glm::value_ptr(directions[0]));
  }
  const bool shadowsOn = shadow && sun && sun->shadows;
  if (shadowsOn) {
    program_.Set(loc_.lightViewProjection, shadow->lightViewProjection());
    program_.Set(loc_.shadowBias, shadow->bias());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow->depthTexture());
    glActiveTexture(GL_TEXTURE0);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the engine's front faces wind clockwise
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  transparent_.clear();
  for (const frontend::DrawItem& item : list.items) {
    if (!camera.cullingMask.Contains(item.layer)) continue;
    if (item.transparent) {
      transparent_.push_back(&item);
      continue;
    }
    DrawItem(item, meshes, textures, shadowsOn);
  }

  if (!transparent_.empty()) {
    // Far to near by the distance of each item's origin along the view axis.
    depths_.resize(transparent_.size());
    for (std::size_t i = 0; i < transparent_.size(); ++i) {
      depths_[i] = glm::dot(glm::vec3(transparent_[i]->model[3]) - camera.position, camera.forward);
    }
    std::vector<std::size_t> order(transparent_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return depths_[a] > depths_[b]; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (std::size_t i : order) DrawItem(*transparent_[i], meshes, textures, shadowsOn);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

void SurfacePass::DrawItem(const frontend::DrawItem& item, MeshCache& meshes, TextureCache& textures,
                           bool shadowsOn) {
  GpuMesh& gpu = meshes.Get(*item.mesh);
  const engine::Color c = item.material ? item.material->color() : engine::Color::white;
  unsigned texture = 0;
  if (item.material && gpu.hasUvs()) {
    if (const auto tex = item.material->mainTexture()) texture = textures.Get(*tex);
  }
  program_.Set(loc_.model, item.model);
  program_.Set(loc_.normalMatrix, glm::mat3(glm::transpose(glm::inverse(item.model))));
  program_.Set(loc_.color, glm::vec4(c.r, c.g, c.b, c.a));
  program_.Set(loc_.mode, static_cast<int>(item.mode));
  program_.Set(loc_.hasNormals, gpu.hasNormals() ? 1 : 0);
  program_.Set(loc_.hasTexture, texture != 0 ? 1 : 0);
  program_.Set(loc_.shadows, shadowsOn && item.receiveShadows ? 1 : 0);
  if (texture != 0) glBindTexture(GL_TEXTURE_2D, texture);
  gpu.Bind();
  gpu.Draw();
}

}  // namespace frontend
